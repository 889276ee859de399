#!/usr/bin/env python3
"""Draws the app's own chat stickers as 96 x 96 RGBA PNGs: simple faces and
market marks from circles, triangles and bars, supersampled 4x.

    tools/gen_stickers.py [output folder]   (default: assets/images/emoji)

The names are the ones the chat room lists (stickerNames, chatroomlogic.cpp).
"""
import math, struct, zlib, sys, os
N=96; S=4; W=N*S
def png(path, px):
    raw=b''.join(b'\x00'+bytes(px[y*N*4:(y+1)*N*4]) for y in range(N))
    def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d)&0xffffffff)
    open(path,'wb').write(b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',N,N,8,6,0,0,0))+chunk(b'IDAT',zlib.compress(raw,9))+chunk(b'IEND',b''))
def render(shapes):
    acc=[0.0]*(N*N*4)
    for y in range(W):
        fy=(y+0.5)/W
        for x in range(W):
            fx=(x+0.5)/W
            col=None
            for test,c in shapes:
                if test(fx,fy): col=c
            if col:
                i=((y//S)*N+(x//S))*4
                a=col[3]/255.0
                for k in range(3): acc[i+k]+=col[k]*a
                acc[i+3]+=a
    out=[]
    for i in range(0,len(acc),4):
        a=acc[i+3]
        if a>0: out+= [int(min(255,acc[i]/a)),int(min(255,acc[i+1]/a)),int(min(255,acc[i+2]/a)),int(255*a/(S*S))]
        else: out+=[0,0,0,0]
    return out
def circle(cx,cy,r): return lambda x,y:(x-cx)**2+(y-cy)**2<=r*r
def ring(cx,cy,r,w,lo=0,hi=math.pi):  # arc of angles lo..hi (0 = right, pi/2 = down)
    def t(x,y):
        d=math.hypot(x-cx,y-cy); a=math.atan2(y-cy,x-cx)
        return abs(d-r)<=w/2 and lo<=a<=hi
    return t
def rect(x0,y0,x1,y1): return lambda x,y:x0<=x<=x1 and y0<=y<=y1
def tri(ax,ay,bx,by,cx,cy):
    def s(px,py,qx,qy,rx,ry): return (px-rx)*(qy-ry)-(qx-rx)*(py-ry)
    def t(x,y):
        d1=s(x,y,ax,ay,bx,by); d2=s(x,y,bx,by,cx,cy); d3=s(x,y,cx,cy,ax,ay)
        neg=d1<0 or d2<0 or d3<0; pos=d1>0 or d2>0 or d3>0
        return not(neg and pos)
    return t
Y=(255,200,61,255); INK=(70,45,20,255); RED=(230,60,70,255); WHITE=(255,255,255,255)
face=[(circle(.5,.5,.46),Y)]
eyes=[(circle(.36,.4,.05),INK),(circle(.64,.4,.05),INK)]
smile=[(ring(.5,.52,.22,.05,0.3,math.pi-0.3),INK)]
st={
 'smile': face+eyes+smile,
 'laugh': face+eyes+[(lambda x,y: circle(.5,.55,.24)(x,y) and y>.55,INK),(lambda x,y: circle(.5,.55,.2)(x,y) and y>.68,RED)],
 'wink': face+[(circle(.36,.4,.05),INK),(rect(.58,.39,.7,.43),INK)]+smile,
 'love': face+[(circle(.33,.38,.055),RED),(circle(.41,.38,.055),RED),(tri(.28,.4,.46,.4,.37,.5),RED),
               (circle(.59,.38,.055),RED),(circle(.67,.38,.055),RED),(tri(.54,.4,.72,.4,.63,.5),RED)]+smile,
 'cool': face+[(rect(.22,.34,.47,.46),INK),(rect(.53,.34,.78,.46),INK),(rect(.45,.36,.55,.39),INK)]+smile,
 'wow': face+eyes+[(lambda x,y: circle(.5,.68,.1)(x,y) and not circle(.5,.68,.05)(x,y),INK)],
 'sad': face+eyes+[(ring(.5,.86,.2,.05,-math.pi+0.5,-0.5),INK),(circle(.66,.52,.035),(80,160,240,255))],
 'angry': [(circle(.5,.5,.46),(240,110,70,255))]+eyes+[(tri(.24,.26,.46,.33,.46,.3),INK),(tri(.76,.26,.54,.33,.54,.3),INK),(ring(.5,.86,.2,.05,-math.pi+0.5,-0.5),INK)],
 'thumbs': [(circle(.5,.5,.46),(60,170,110,255)),(rect(.26,.48,.4,.76),WHITE),(rect(.44,.44,.72,.76),WHITE),(tri(.44,.46,.56,.46,.52,.2),WHITE)],
 'rocket': [(circle(.5,.5,.46),(50,110,220,255)),(rect(.42,.32,.58,.68),WHITE),(tri(.42,.33,.58,.33,.5,.16),WHITE),(tri(.42,.56,.42,.72,.32,.72),RED),(tri(.58,.56,.58,.72,.68,.72),RED),(tri(.45,.7,.55,.7,.5,.84),(255,170,40,255))],
 'bull': [(circle(.5,.5,.46),(0,182,112,255)),(tri(.22,.7,.78,.7,.5,.24),WHITE)],
 'bear': [(circle(.5,.5,.46),(255,77,79,255)),(tri(.22,.3,.78,.3,.5,.76),WHITE)],
}
out=sys.argv[1] if len(sys.argv)>1 else 'assets/images/emoji'
os.makedirs(out, exist_ok=True)
for name,shapes in st.items():
    png(os.path.join(out,name+'.png'), render(shapes))
    print(name)
