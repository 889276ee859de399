# The translation table and its tables: one flat JSON object per locale,
# mapping key to text.
set(SOURCES
  translationtable.h translationtable.cpp
)
set(RESOURCES
  en_US.json
  zh_CN.json
  ja_JP.json
  ko_KR.json
)
