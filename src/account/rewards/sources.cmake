# The rewards ("/my/rewards"): the records, the controller and the pages.
set(SOURCES
  rewardrecords.h rewardrecords.cpp
  rewardscontroller.h rewardscontroller.cpp
)
set(QML_FILES
  RewardDetailsPlaceholder.qml
  RewardFilterChip.qml
  RewardHeaderCard.qml
  RewardPeoplePage.qml
  RewardRowCard.qml
  RewardSummaryTile.qml
  RewardsPage.qml
)
