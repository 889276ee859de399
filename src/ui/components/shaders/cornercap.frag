#version 440
// A corner cap of a rounded box: the texture (what lies behind the box's
// corner square) drawn where the square is outside the corner's arc, and
// nothing inside it, with one pixel of antialiasing on the arc.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 capSize;   // the cap's size in pixels
    vec2 arcCentre; // the arc's centre, in pixels of the cap
    float arcRadius;
};
layout(binding = 1) uniform sampler2D source;
void main()
{
    float outside = clamp(length(qt_TexCoord0 * capSize - arcCentre) - arcRadius + 0.5, 0.0, 1.0);
    fragColor = texture(source, qt_TexCoord0) * (outside * qt_Opacity);
}
