# The k-line chart module: candles and indicators, the chart's geometry pass
# and its painter. Paths relative to src/.
list(APPEND QUORVI_SOURCES
  features/instrument/kline_chart/klinecandle.h features/instrument/kline_chart/klinecandle.cpp
  features/instrument/kline_chart/klineindicators.h features/instrument/kline_chart/klineindicators.cpp
  features/instrument/kline_chart/klinechartstyle.h features/instrument/kline_chart/klinechartstyle.cpp
  features/instrument/kline_chart/klinechartdate.h features/instrument/kline_chart/klinechartdate.cpp
  features/instrument/kline_chart/klinechartgeometry.h features/instrument/kline_chart/klinechartgeometry.cpp
  features/instrument/kline_chart/klinechartops.h
  features/instrument/kline_chart/klinechartframe.h features/instrument/kline_chart/klinechartframe.cpp
  features/instrument/kline_chart/klinechartbuilder.h
  features/instrument/kline_chart/klinechartpanes.cpp
  features/instrument/kline_chart/klinechartselection.cpp
  features/instrument/kline_chart/klinechartpainter.h features/instrument/kline_chart/klinechartpainter.cpp
)
