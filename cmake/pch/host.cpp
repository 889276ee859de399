// The one source of a precompiled-header host target (cmake/QuorviPch.cmake).
