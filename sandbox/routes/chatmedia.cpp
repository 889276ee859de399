// The pictures and voice notes that the synced chat history names, below
// the sandbox's origin (the history's records point here):
//
//   GET /static/chat/img-<n>.jpg     a 1080x720 picture (a chart-like sketch drawn from its number)
//   GET /static/chat/thumb-<n>.jpg   the same at 360x240 (covers)
//   GET /static/chat/voice-<n>.aac   a 3 s voice note (AAC LC, 16 kHz mono, ADTS)
//   GET /static/chat/video-<n>.mp4   a 3 s clip (H.264 480x320 and AAC), one of three
//                                    test patterns made by ffmpeg at build time
#include "demopictures.h"
#include "sandbox.h"

#include <QFile>
#include <QRegularExpression>

namespace quorvi::sandbox {

namespace {

// Three seconds of a soft fading tone, written once with libavcodec.
const char kVoiceBase64[] =
    "//FgQCK//N4CAExhdmM1OS4zNy4xMDAAAjSqWipojSEHRMzM3638ccarLuoyJEjlER9DgH9b/T/a/o/UvXfr3zPMXNPMXdOYti7O3Dl7Puttw2"
    "1hOito19enqlEFyeTs+R43730/A2rOcquNm7LwW85133oXVd647vWJx1hsVZnn1s+tlKqNfmr81fo2OfWz62UqlKpSqUqlKpSqUqlppaaJKJKJ"
    "KJKJKJKJKJKJKJKJKJKJKJKJKJKJKJKJKJKJKJKJCJKJKJKJKJKJKJKJKJKJKJc/c/k3yb81vX5qWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
    "WWWWWWWWWWWWWWWWWWWWWWWKKKKKKKKKKKKKKLgP/xYEAjX/wA+Jza2mF6QNlzELCqyc3W50v/9X/24+pxd3rh0/1//5f/f99Cavi9f8f/1f/t"
    "/Nhq9a1/H/+b/8/51UTV6vsYz3cET8HYAwMDIkbutrm160B6Ekbouwe+nYvI8u7BtB2cGXQ0kvx4KaEiHDgTBBDDBO9PO9POHnp55w89PPOA88"
    "J5551B5575Tz7xr163u379+8NevWb9+/er3ebL0qzdpiSRJ4mD07nRscDboHCvWKkYJK8smzEYUUY0KE6mCQkGCbt0GvBISVugwMEhJW7dBga8"
    "EhISVu3QYGJBISEhJW7dBgYGvBISEhITdu5ODAxK84SEhN1+YcGACOQRoq1NK1gzs7Ozs7Ozs7Ozs7Ozs7Ozt//xYEAdX/wBHvUIdmIVCK2iIr"
    "xn33z/D9/l/vf21elyXJLkklyRxziRA/8B33hMYoytqep6iysozbzD/daYx37brSRjc1U1BsCD81mqHG9/cEjSU9PT08qPFYtfeEZPhsZ/fQMn"
    "w2M/vCMnxmDvvoD/xmDvvoD/xmDvvCH/jMHff3D/x8B330B/4+An39wf4zBPv7g/xmM77+4P8fBnff3B/j4Dvv7g/x8BPv7kf4+An39wR/j4Mn"
    "39wf4+A77+5H+PgJ9/cH+PgO+/uD/HwE++gH+MwT76Af4bCfeEH+Gw77wh/4MHfcg/wP/xYEAZX/wA9DST6lVm+//8D//77cXqSSSJIiRIkQAE"
    "hISEhISEhMxyZI9qnuuEzHJppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"
    "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"
    "pppppuD/8WBAFZ/8AO4xkFSkMUU9qP/+X6f/9/uVWrQiIiL1lQBISEhL8+vz7DQtWqtWvN60nPs9z6sxREdE1BxFF4+iu5XNtR0q81aFhlq5aU"
    "SUSEhITNNMEhISEhISEhJUJK3Xnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
    "nnnnnnnnnnnnnnnu//FgQBaf/ADoMYhWiBokBEtvq0//vf6//9pdTu7u5CIknGwTzzzo0CNIxtDvgkHilN2RsvaHUWPQAZPhyEPg/FJQBP5PpH"
    "b+xNH4pTcU8PtNfmW8yPEjkRyC3n3ppppppppppppgkJCQkJCQkJCQkrdu3bt2688888888888888888888888888888888888888889+/3+/3"
    "+/3+/288888888888888888888888888889w//FgQBc//AD2MS0UVBFN9dZdf/9PP//jry7k3ciSJJJJxgCjCjMLEwsVO3NcuUptsKwcO4b010"
    "73dx7yN2PqQAZfmY/EtgHqvFZGvcTsWFovUelbrmWY2620VDRCjCjCjfRvo17U169PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP"
    "PPPPPPPPPPPPPPPPPPPPzTzzzzz/L5fL5fL5fL5fL5fL5c3NzTzzzzzzzzzzz8D/8WBAGF/8ANoxLXQySBGMQUXuv/9P9f/+vniZPe5JJJ1Lnx"
    "42ILBorFphmKYbKsmqrxvLinlbgPOW7f0fIOB86eH/kK3CAOaoh7uXgEyg4FvXU1qg/l/Q3f3p0fvTd/TOR6hqekaXVIeEh4RfCL5UuVLiiiii"
    "iiiiiiiiiiiiiiiiiiiiiiiiidnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnbu6+7Hu6+7HDrw68McJnZ2dnZ2dnZ2dp555555555+P/xYEAYf/"
    "wA5jKQdmoaZbnR//q8f/7rVVXcCIkSTrklC27dui9ZsDnckDgEd0Zkf33Be/vuIAj755uPAFiC+b40xPiNjwlHUIO+v5k107GF1SEhITduhISE"
    "hISEhISEhM00000000000000000000000000000000000000000000000000000000000000003yz5Z8s0YGBgYGTTTTTTTTTTTTTTTTTTTTTT"
    "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTcP/xYEAXf/wA7DEgdngaVe1ccb//1P/+/WXvm5BESIuee6AgiDSo0qNKjSozdNthWD6N9J/LXSD074Xt"
    "bigAUZ9L+EVQC3j2iL3bmW6g/SfTuMf8vJ4XB8rg8La5WS0y0y0yEhISEhISEhISEhJyaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "aaaaaaaaaaaaaaaaaaaaaaab/N/m/zf5v83+b/N/mmmmmmmmmmmmmmmmmmmm7/8WBAF7/8AO4ymHZqGWVa4P/7vz//5uVkq0REiRc1lQDOzs7O"
    "zzSLSy1Ol1QWDTzT1y56/7gZYGQB48iXoUH/vaN5VTr2NrUbHNWzU0ZNCjC/T6c/O888888888888888888888888888888888888888888888"
    "88888888888888888888888888888888888888888888888888888888888888888888888888888888888888888889z/8WBAHh/8AT4yACIb"
    "UUqGg3//DU5//sf2//3ec1+dcIEIi9fXHfvQC2sNbopvCM1607D9g+PogHFfRnL2QQgZUCiCuLUCZ4KDO5P/D7P2BgZLED+H8M1Xjiq5AvOqKT"
    "jSP3xRRRRRRu+n0+n0+n0+n0eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee/f7/f7/f7/bw9vD28Pbw9vD28Pbw95DJ5D"
    "J5DJ5DJ4TJ5DJ5DJ5DJsGbBmwZsGbBmwZsGbBmwZgYGBgYGBgYGBgYGBgYGBgYGBgYGBgYGBgYGBiwMiB8D/8WBAFz/8APIyGHaUw9q1qv/9mv"
    "/+Hmr97kgkRIkkEDs7YY4deGPd1uWJRGJZR0Vunf2vdxZp5rAGXPW4xwDzXc2WaW7R4donDptiURd0YxJ2u5pagYGBgYGBgYGBgY3LLLLLLLLL"
    "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL/"
    "/xYEAZX/wA7jEtVGST24lP/82f//OJe8k5iRJEi/ZzQFGFGWVpZWobDpBkKqbyzjnLNu7ugOV+XPl//zJ6QBvVESXmvosMejrIPcvK0uh5y8h/"
    "R847vzTU+QZ/nmX5Za4SHhF6xeQWQWQWQWQWQWQWQWQXLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL8j+R"
    "/I/kfyP5H8j+R/I/kfyP5H8j+R/I5ZZZZZZZZZZZZZZZZZZeD/8WBAGN/8AT4xACIbRQyEDUFYoCgX/+6S//9PP//7zvXO59a/x9/4/IFhbaGu"
    "CReeJ7zBpPjTt/BAXWOtC1qQAP1uC7mVcAYAy7yfvO8yAwf+f5z1vaM7slnzjJ1yvyD2IOIOIG88888yaaaaaYMDAwMDAwMwvCMLwjC8IwvCML"
    "wjC8IwvCCahkEjJqGQSMmkZBIyaRkEjJpGQSMmkZBIiaBkEDJoGQQPHxMfEx8THxMfEx8THxMfEx8QMDAwMDAwMDAwM4D/8WBAFF/8AOgwIHZ6"
    "KQgaQbC9tS/r//Q//T9/mN3t/p/5gQRBpUaVHTaXlcmjsi5G9/0R0v55UYSDLROPcIWK1D5IDOOoJyOQ11oJUC8lZ2RWo/Vv+9QV7fnXRIuuFz"
    "Dd8wzPMMPhKOge3h7eGbBmIOIOIGIOIOIG8888888888889dR7pNdRrpPdRrpNbxbpHbxLpLdRbpLdRbdLbxMgk4D/8WBAGh/8AO4xmHaIIT2G"
    "Qjrq8//wff/+PzVNzcRESJL+MngGdnZ2fHDHCDTzPU86S2Lxt27v7mXkbu8AF0qQ08qZBrgoItEg8W2bdwfvvr3ZOksRp6neFk5WTdXNKjSkyp"
    "KSKSKQUkUlqW88888888888888888888888888888888888888888888888888888888888888889ZdZdZdZdZdZdZdfbfbfdfbfdfdZdZbZdZ"
    "dZdZdZdZdZdZdZc88888888888888888889w//FgQBa//ADkMYhWpBA1BwJBs+Jc//w/n/+brL5r4k/F/pVDXRRQrthxuCHyBMdkbf5s7D+I/f"
    "/1PyYgA5JQRyiuAMftuxFjj/CYGezB1OD5TW+XLLmCy5gmOGQ90fLPlmjAyaYDAwMDAwMDAwMDAwMDAwMDAwMDyMvIy8jLyMvIy8jLyMvgcPgc"
    "PgcPgcPgcPgcPgcPgcMDAwMDAwMDAwMDAwMDAwMDAwMDAwMDAyIGBi7oH//xYEAb//wA6jIYdnoxNYhDcV5vP/8PH//j2y6yTtEREk9kdgdnau"
    "mumumumAyNItLaJ3VzL6dxj3F4LL4gB6k4fHSJQD9Xz5tfI0+g7u7939sOSstmzmzWWenY5q2UqlKokokokokokokokokokqKKKKKKKKKKKKKK"
    "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeWeKKKKKKK"
    "KKKKKKKKKKKKKKKKKKKKKKKLj/8WBAGD/8AOgxGFaYGRwMQ6GQXU4P/81f/8JbmcyRJ1J+Pv+noOzthjhisrSytRWYphsqycdaF01vXffoGTwA"
    "Cl89Qw20AESEwIX7nxbrnZWhbyzjeVI0lzelodFW1zz7z7z7z7z7z8UUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUSxesXrF6xesXrF6x"
    "f5Z5f5Z5f5Z5f5Z5f5Z5f5Z5f2Ts/ZO3kOSCyCyCyCyCyCyCyC4ooooooooouA//FgQBd//ADgMRB2hjAohwGwsEgsz6mv/9Hv//wSVkleZf4/"
    "f+3gA0sssss0mr4fceVf17U3Vvs1igycQAgeQ2S2NtgGAGrMXsnO+mL3qyP9Av75bXt9WrRq0STSTSM7Ozs7Ozs7OzmRkZHPPPPPPPPPPPPPPP"
    "PPPPd3F3cXdxd3F3cXdxd3F1kugl1kuglvkugd1jugdvjugd1jugd1jugd1jugd1l1l1l1l1l1l1l1l1k888888888/P/xYEATX/wA3DAYdpYg"
    "PsLj9P1l//2H/5azW75v//4Grpr693u85kZQiS44pfDNF784z/Sf26IJj5QGyfFJy+xktTvekn0GDNrs8+C8ntAPt/iHGdyTfGEZ05T8YRnBIP"
    "nlnlnlnlnlnOsLCwsLCwTnxiFKITpSCFCITqRyFKITqSSFCoTpSSFSQTqRiE+IToxiFKSToyCE6zz/8WBAGr/8AOwwmFamSB0FQbCwXWtaf/49"
    "f//eqc83JEnm/v/3/9Azs+OGODU0tTTPU821bPZXav1L7j+e/O+vRgAKM6kITR0gUBJBCJA3cD7KSILHof435HsrYuYsVtqmZ6nmDQXHDHDHBn"
    "Z2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnZ2dnCQkJCQkJCQkJCQkJCWzVs1bMWzFkxZMWTElJqkZNQlKpkZVQlIpkZFQlIpEZFMlPpkZNElHpEY1ElH"
    "pkY1ElGokYcqmumumumumumumumumvj/8WBAFN/8AOIwmHaWGD0DYUC1nsn/9rn/8v1+173f+n/n/+AZ2eaSiqiqiWN40quyMv5o2f3R9z/gW+"
    "STkgnu0RBzSPkDVEbQdsDhYMyKoMlAAJ3HEKSyclJCGfNeEU3FKbpiLxSDwTLPLPKyFhYWFhYUDAwMDAwMDIFMTOYgUpMxCBykzkIGKTKYgcpM"
    "5SBSkzFIHKTMUgYpNIAMDAwMDAwMDA+A//FgQBvf/ADgMRh2eBogDEKBWGAkFqSX//d/j//7TWcyUicT29v9/9fsHZ2rprpr17tbdb0JhUk0dc"
    "OWu0fbv0tFDAeUAkmbj+C2QAmdGVCVuDjza/hK9krS6a5utjssnKyaplplploGBgYGBgYGlllllllllllllllllliiiiiiiiiiiiILILILILIL"
    "ILILtLe0t7S3tLe0t7S3tLchQIToFIUCk55SE8pOeUhPKTnmITik5xSE4pOcUhOKTmlITSk5pLS3tLe0t7S3tLe0t7S3mT5k+KKKKKKKKKLg//"
    "FgQBW//ADmMJhUOywMhg5g2EgvN3X4//zv/3Qqqf7//b/+4HZ2wxwxYtmrads1ls1lyWR4IiSASHCzrCnwoG2FkK2Tzk+h0rwImHj4H53uLmHS"
    "WI09weFk5WTSo0qNJFJFJFL5fL5Tzzzzz10101010101010kZGVJRsoRi5MlGyZGNkiUbJEYmRJRMmRfkSUTIEYmQJQ8eRhY8lCxxGFjSUHHzz"
    "zzzzzzz8D/8WBAHb/8AOIxIJZqEwyOAiKwrDASC1wl//59//99ZPXnKEi0k9uP+v9/yAiCIJRJU2da21rnZudVNlZd1t9p/XZVHbzACl7rfd9j"
    "TZYWIiVyWoDk6WQcpcU6GuNyrMdGx0a2atnZ2dq6a6a6XZ2dp55555555555555555555555555555555555555555555555557rLrLrLrLrLr"
    "LrN+3ft37d+3ft37d+0mOYQHMJilkBSyYpZAUsmKUQHLJjlEBSiY5RAcomKUQFJJikkByLu4u7i7uLu4u7i7uLu4u7i7uJ555555555+D/8WBA"
    "Fb/8AOAwiFaIGQQegaDYYC37Xdf/3X/7pUrP1/H+n9h9HnnmSmoKbkgcAkfDMp6I3/rzSeXOMgZz/EJk6wS5XwC7lvoMgLyGW6A/S/ROk9eZT8"
    "jZ5GXkXdCnQbQTQGAbzzwYGBgYGBgZHxkfGR8ZHxkfGR8ZHtCbUEGnJtOQacm05BhybDkGIJsOQYcmwxBhybDEGGJsOQYifMnzJ8yfMnzJ8yfM"
    "nzJ8zv/xYEAan/wA6DEolmopHApDYNhYJBfVaT//Bn/+4tucokdSff/P9PkBAhAtmrZq2atmuKxO1bTi2YdHbN9i617bIAAAQmfWVIVUKDBlZN"
    "J/q+49rcW6OxXKsbYqzjqzWqy/Pr8+vylctKJKJKJKJKJKcUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUbNOzTs07NOzTs07NNBroB"
    "dBqoBVBqoBVBqoBVFooBNFpoBNBpoBNBpohOzTs07NOzTs07NOzTs07NNFFFFFFFFFHA//FgQBRf/ADeMBh2lhg8g2F576+Nf/6H//i87rmf6f"
    "/oGdn8O3Rqmqoqmt+fcaTOGiB2OTHhicNpCJIJw7BAuQAf6Eii6R5dds2HNAJZR1Y4OV6lYSrvmXZFu99mLrMVEA+P8UmOGQ90Ot0dXTqzyzhY"
    "WFhYWFoooooooJzTEJhScwxCYUnKGQklJyyEJJScMJCSQnIGQkEJyhEI4ickUqxe//FgQBT//ADcMIAkGiWOhkEIwGwoF5q8//uv//354rn/z/"
    "8//7onnHSJ0idg9vGHyGx8Bk8hk1oG5YIAtkcCyWAFATtYkhMsk4UwguHweQr8hk7JX5BmwZiDiTzz4mPiY+Jj4mPiY+Jj4mOQ0mNJ6PHENHji"
    "eixxDRY0nosaQ0ONJ6HFkNDjCehxhDQ4wnoMYQ0GMJ5/GEM9jCeexIGBgYGBgYGBgfD/8WBAGH/8ANYwoJZoIQwYQWDYWC8e061//yf/l+v2VN"
    "yff2/+3/1DLTLQRBFRpUbq502l5XPvI3fNdAk9V0NJiaQglAORiA88TyWQrMwBj0X27pHRREEXBoFasn5HV8Xj3t/ew4MOCGCGCGCGCGCFU888"
    "88888888888891l1l1l1l1l1l1hOHnyEPPE4mfIQ86ThZ0hDzpOHnCEPOE4ObIQ82ThZohEzROHmiEPMk4eYIRszdZdZdZdZdZdZdZdZdZz/8W"
    "BAHR/8AOIxIHaUKCyFYoCQXsn1P/7v2//jnT+LtXxP9P/L/8P0ARBFNnTZ02da20Nh0NkKxSWcW7T4+SRcUk5JFcC0pBazgbcCsk+/UKLl6CFq"
    "S5mh0CygjUCWgg+y9bVKWphViD5bwX2LsHm7ZujgYGBgYGBgYGBgYGJXr16eeeeeeeeeeeeej6Mo+jKPoyj6Mo+jKPoyj6MJzOEEJnByc3g5CX"
    "wQnN4KQm8EJy+BkJ/AidDgZCdwEnM4EQncBJzuAEJ/ACc3fkJ/ELuws7C7sLuws7i7uLu4u7i7uJ555555555+//FgQBj//ADeMQAkG1EIHsKw"
    "wEgtSa/+n2//K/r38a/X4/+f/T9g88gRoEbAxsDniETkSl94dD9ja1LYSZMYRL7xJcv1N3QG0GPB/x/WON+YM/3JN90Ct8Hunabkb6gpqD2888"
    "889CwsLCwsLC9XTq6dXTq6dXTq6dXQnscOQ2GIJ6/DENhhCeywxDYYUnrcMQ12GJ7HEENZhieswxDWYknqsOQ1eGJ6vDkNbh8fEx8THxMfEx8T"
    "HxMfEx8THxKKKKKKKKKKOP/xYEAen/wA4DEYVoohFAJBAxCgVhoJBeXtqf/53//5867nMiTqefr/H7f1DOz44Y9zEwsTTpLcPG3cP/IiABIQSJ"
    "REmEIwhTNLIVoABKJCLtsQyFTUjwBAuVIkwBJVEiqOSS8idRIpSIxZVYbFG47G3Ks1qlKJKJKJKJKJKcUUUUUUUUUUUUUUUUUUUUUUUUUUUUUU"
    "UFkFkFkFkFkFkFkc/mc/mc/mc/mc/mc/mc/mE5ASEgJOQEhHCTjhIRwk44SEcJOMEhGCTjBIRgk4wSEUJOKEhFDoegaHoGh6BoegaHcLncLncL"
    "ncLncKKKKKKKKKKOD/8WBAEf/8ANwwGHZ4EQgggbCXxrr/+n3//336vm/9//kM7Ozs80k0jicLicNVXrm7NstEtQtBlIACBfbpGPZrHLSyVcBL"
    "BrI1BXdJrGDKwvMeBbRrosaLGixnn3qKKKKKAkJCQkJCQkkqWRVLJKlEUyiSpRFMokqURTKJHkkUSSSJJFEkkeSRNJJHkkTyeP/xYEAVX/wA2j"
    "CATCtBCCDBsLBcddf/53//6vFdz/f/8f/4hCwuXTq6WXjjQ+0JfPLqyTwEYUcA88IJyVY6WVAvAE5N4hKlk4ryEA2P0WISsxUACN40fb4bbw8v"
    "DyuoooooosususususususuIUdSTp6ohS1BOlqSFHUE6WnIU9QTpaQhY0xOnpiFPTE6WkIVNITp6QhS0ROno7LrLrLrLrLrLrLrLrLuA//FgQB"
    "P//ADeMBhWohg9A2Frj431//of//vtNfN3/t/+IdnaumulyuZyubp3u7z2Tgdi8tf9fKK3flSATMugYYGV0UgDg5OnmvtZoEamKJOukRUsGk5l"
    "yNXunafjMbOJLhELbjfbk888888884MDAwMDAwMRj2iUOuRi1yUSuRiViUOuRhVSUKkRiVSUOsRg1SUGoRg1CUKqRg0iUSjw//FgQBd//ADgMK"
    "B2mBEIHIGwoF9b488//1H//7N8d1y/0//P/+0AiCLFxsXGmzps6YZismyqJDRQqJJRRuoecuzPpYCeTEgZEn0yBa8K/gRx0wlhIJGuglNHZram"
    "RRJaCFxTnK8by512FpnOV43lWxosaLGJKJKJKiiiiiiBgYGBgYGBiNvBkruDI3MCSuYAjawJK1gCNnAkrGCI2sASsXiNe+SrXiNe4Sr3iNO0Sq"
    "YkGBgYGBgYGBgbgP/xYEAWP/wA2jCAVooRCCEBsLBfHxn/+d//+eJ83/7/+X/7AQcQd2QeMJvyoLJ5cmJye26FVG+topFMgAg8mziW9wlTKXgQ"
    "ybydqEQlPJvWQQgmMudB5DDsGTwlHQUdBBwEG888889b2lvaW9pb2lvaW9pb2hPJwyGShk8jEIZGGTyMQhkIZPIRCGQiE8bBIY+GTx0QhjopPH"
    "RSGOiE8bEIYyVPLPLPLPLPLPLPLPLPL//xYEAWX/wA2jCYdnoSCB5BYNhYJrqT/+r9//0njjxPr8f+v/1DOzs7PTXTW5oDEpFpbDcO0T0l5z3l"
    "44AZFyDUIX83I80HwSHx1cnFn0NRA7R4dol6YsmMlItmrIyEhISEhITRRRRRRRs07NOzTs07NOzTs0k87DIZ2GTzsMhnIZPOQyGbhk83DIZqKT"
    "zUMhmYhPMwyGYhk8xDIZiGTzEQhmIc8s8s8s8s8s8s8s8s8vD/8WBAFp/8ANwwmJZqGQgcQaDYWCcV9eP/TP/x13ecz7/6f9//qGdnZ2fHDHDH"
    "DHDSXGvMXbs3WDfWZwYvjCL6hDve5IWw34KmdYpqmB8T+++Z7q2LPSLZjJMWTFkxGFGFGFeeeeeeeeeeeeetlvtlHQUdBR0FHQUdBRkH5wm7OE"
    "HZsm/NkIGaJvzRB2ZJvzBB+ZJvzBB+XJvy5B+WJwMsQflicDL2XWXWXWXWXWXWXWXWXcD/8WBAF3/8ANowgCQrQwweQYDYWCz2nn/x/x//+zmq"
    "z6/f/z/+oooooV1RXbD7fEf7ZLwKJESGAiFzLpohd6KQ7d+DXHvDJYPNAJ0pxCe8nILjyDRZZkFL4OAVfoGgvn1e3Rq0STSTSM7Ozs7zzzzzz1"
    "xd3F3cXdxd3F3cXdxdkKGkJz9IQoaMnP0ZCfoidHREJ2hJ0NAQoaEnQ0JCfoCdDQEKGfJ0M8QoZ4nPytl1l1l1l1l1l1l1l1l3//FgQBZ//ADc"
    "MJh2diA8gsGwsFxNV8f/53//ue8lfX4/9//2Ds7V0101692uEwqSZKkmSq9r6TSz8WoQflwM44STt8RHkM8mhacyfIk7trg/HTV0OdQd9ef3bt"
    "e7XXTXTXTXS7Ozs7RRRRRRRadmnZp2admnZp2adhDMOJ5Z5DLwCeWgEMs8nlXkMrAJ5SAQyjyeVgEMk8nk3EMlAJ5J5DIwSeSgyzyzyzyzyzyz"
    "yzyzyz//8WBAFr/8ANwwkFaiIDSDAbCwVe3HF//6H//unPiW/H7/7f9gDAwMDLK0srUwzFZNlda9zTKCXhWqqs2kIBScCYBnnxIeSx/upaI8gR"
    "bDJNORSGzi0SDubrHirOObr1pJstp4eXh5iiiiiiiiiiiiiiiiiiirK+sr6yvrK+sr6yvrLfHknH8nHkjA5GASMfyMAkYHHx5IwOPjyNgcbAI2"
    "P42PI2BxpZ5Z5Z5Z5Z5Z5Z5Z5Z+A//FgQA8f/ADYMAAkKzUNAhEg0FXtp/0/4///eF9/5/5EUUUSotrC3FKbtjMe4Ok+7JRANchKVOJbqcSwj5"
    "WAWFmWycsGPIGBp75t+Msc5HtG7RuwZmDYGB3aKKKKKKPc/cPc/cPc/cPc/qPc/cPc/cPc/cPc/gOA//FgQDf//ADUNS3VREAf/3Pv/7B8epkr"
    "XXqpNZJeqrfKIQUCXH6CAEVCasi48STCmfj1KbH6iA1Saq7j48aTO2unEUgJwgEGw6jjkmrsyaTmyyC7Zo3IcHlksfiMxv5VJ2CEJEbJ8YkVMs"
    "QCbDZMXgpJeNjwuQyVsCXQWOG6AdO8pfKfB7m4p8X7c1zYyiDgkyLn5FSmx+r2jnO9dc7HuW89f8o3HXuiZ3z1ZueQ09auGd89G3Oyad+pJ++r"
    "Nzzjn61cP8fvHQfW/zHm/Qu2ScAph2l+qhG6QyvYTTSxukMr2ic0sbpDK9onNLG6RrDzkG2hJ+AYw7ROaWK0hleoTmljdIZlqE5qUrSGZbROal"
    "N0hmWoTsrqPeGN20e2V03eGMuwUclorHXHnR2CjetFY64xu4x7ZXUe8MYaMe2V1HvCVcoZplqtglXKGaZarYJVxA4zgsQVyQOM4LEdlEDjOAyu"
    "B1AyuB1AyuB1AyujqJK6Ookro6iSujqJK6Ookro6iSujqJK6OokroxKQcjEpByMSkHIxKQcjEpByMSkvIxKS8jupLyO6kvI7qS8jupLyO6kvI7"
    "qS8jupLyO6kLI+//FgQCC//AEgNSDWNKkxw3renq5eS5JJJEkSRIiIBGAsmlLiTqMiPa0kyJ2TYW+tyrO012/dyfFkXzCMlMpA4nsliZnD3/y+"
    "W/tQL9lp0rKSmKykpispKYrKSmKykpispKYqZJTFTJI8VMkjxUySPFTJI8VqkjxWqSPFTJKsVqkqxWqSrFapKsVqkqxWqSa53OZrnc5mudzma5"
    "3Pk1zuczXO5zNfRz5NfRz5NfRzK1ucytbnMrW5zK1ucytbnMrW5zK1ucytbnMrW5zK1ucytbnMrW5zK1ucyq3Myq3d+X13d+Wfc9ln3PZZ9z2W"
    "fc9ln3PZZ9z2Wfc9ln3PZZ9z2Wfc9ln4";

// The clip of a video's number, from the resources (CMakeLists.txt makes them).
QByteArray clip(int number)
{
    // The order of this table decides which clip a number gets, because the index is the number's
    // remainder by 3: 0, 3 and 6 give testsrc, 1, 4 and 7 give smptebars, 2, 5 and 8 give
    // testsrc2. Reordering the entries changes the clip behind every video record already named in
    // a history. Each entry is also the last part of a resource name, so a new pattern needs a
    // resource of the matching name.
    static const char *const kPatterns[] = {"testsrc", "smptebars", "testsrc2"};
    // The literal 3 has to equal the number of entries in kPatterns: with a shorter table the
    // index could run past its end, with a longer one the extra entries would never be chosen. The
    // index also relies on number not being negative, as a negative remainder would point before
    // the table; the route passes only what it parsed from plain digits. For number 7, 7 % 3 is 1,
    // so the path becomes :/sandbox/chat/clip-smptebars.mp4.
    QFile file(QStringLiteral(":/sandbox/chat/clip-%1.mp4").arg(QLatin1String(kPatterns[number % 3])));
    // A resource that cannot be opened gives an empty array instead of an error, and the route
    // takes emptiness as its sign to answer 404. The whole clip is read into memory on each call,
    // and the local QFile closes itself on return.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Registers one handler for all four kinds of media. It works by elimination: the name is matched
// against one pattern, then voice and video each return from their own branch, so what reaches the
// end is img or thumb. Every branch checks the extension before it produces any bytes, and each
// refusal is the same empty 404. A new kind needs its word in the pattern and its own branch above
// the picture code, or it would be answered as a full-size picture.
QUORVI_SANDBOX_ROUTES(chatMediaRoutes)
{
    // The Sandbox parameter is left unnamed because the answer depends on the file name alone: the
    // handler consults no chat book and no ChatFaultSwitch, and it adds nothing to the served
    // counts. The lambda captures nothing either, so it holds no reference to this function's
    // locals that could dangle after the registration has returned.
    routes.get(QStringLiteral("/static/chat/{file}"), [](Sandbox &, const RecordedRequest &req) {
        // The pattern is compiled once, on the first request, and shared by later ones. Limiting
        // the number to six digits keeps it at 999999 or below, so the toInt calls further down
        // can neither fail nor overflow, and leaving out a sign keeps it from being negative,
        // which clip() relies on. Kind and extension are matched independently, so a crossed name
        // such as voice-3.jpg passes here and has to be turned away by the branch for its kind.
        static const QRegularExpression named(QStringLiteral("^(img|thumb|voice|video)-([0-9]{1,6})\\.(jpg|aac|mp4)$"));
        // The three captures are used by position below: 1 is the kind, 2 the digits, 3 the
        // extension. Another group put into the pattern ahead of them would shift these numbers.
        const QRegularExpressionMatch m = named.match(req.params.value(QStringLiteral("file")));
        // An empty name ends here too, since the pattern needs a kind, at least one digit and an
        // extension. So do video-1234567.mp4, which has seven digits, and img-5.png, whose
        // extension is not among the three. Past this point all three captures are filled.
        if (!m.hasMatch())
            return Reply::empty(404);
        // From here the kind is exactly one of the four words in the pattern, so the branches
        // below need no case for an unknown one.
        const QString kind = m.captured(1);
        // The number of a voice note is never read: voice-1.aac and voice-250.aac answer with the
        // same bytes, and the digits only let each record have an address of its own.
        if (kind == QLatin1String("voice")) {
            // Turns away voice-3.jpg or voice-3.mp4, which the shared pattern lets through;
            // without this check they would be answered with AAC bytes under a misleading name.
            if (m.captured(3) != QLatin1String("aac"))
                return Reply::empty(404);
            // Being static, the note is decoded from its base64 text once, on the first valid
            // voice request, and kept for the life of the process; later requests skip the
            // decoding. It is const because all those requests share the one array.
            static const QByteArray voice = QByteArray::fromBase64(QByteArray(kVoiceBase64));
            return Reply::raw(voice, "audio/aac");
        }
        if (kind == QLatin1String("video")) {
            // Checked before clip() is called, so a crossed name such as video-3.aac costs no file
            // read.
            if (m.captured(3) != QLatin1String("mp4"))
                return Reply::empty(404);
            // Leading zeros do not matter, as toInt reads the digits in base 10: video-007.mp4 and
            // video-7.mp4 both give 7 and so the same clip.
            const QByteArray bytes = clip(m.captured(2).toInt());
            // An empty array means that clip() could not open its resource. Answering 404 lets a
            // client see a failed download, where a successful reply with an empty body would look
            // like a broken video.
            return bytes.isEmpty() ? Reply::empty(404) : Reply::raw(bytes, "video/mp4");
        }
        // Only img and thumb are left here, and both are JPEG, so a single check serves the two:
        // img-2.mp4 and thumb-2.aac end in 404.
        if (m.captured(3) != QLatin1String("jpg"))
            return Reply::empty(404);
        const bool thumb = kind == QLatin1String("thumb");
        // Both sizes are asked for with the same number, so thumb-12.jpg goes with img-12.jpg.
        // They also share the 3:2 shape, the cover being one third of the picture each way (1080 /
        // 3 = 360, 720 / 3 = 240); changing one size alone would give a cover of a different shape
        // from its picture. The sketch is requested anew each time, as this handler keeps no copy.
        return Reply::raw(demoSketchJpeg(m.captured(2).toInt(), thumb ? QSize(360, 240) : QSize(1080, 720)), "image/jpeg");
    });
}

} // namespace quorvi::sandbox
