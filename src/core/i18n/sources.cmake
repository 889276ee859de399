# C++ files and translation tables of this folder, relative to src/.
list(APPEND QUORVI_SOURCES
  core/i18n/translationtable.h core/i18n/translationtable.cpp
)
# One flat JSON object per locale, mapping key to text.
list(APPEND QUORVI_RESOURCES
  core/i18n/en_US.json
  core/i18n/zh_CN.json
  core/i18n/ja_JP.json
  core/i18n/ko_KR.json
)
