set(SOURCES
  socialmodels.h socialmodels.cpp
  socialapi.h socialapi.cpp
  userdetailcontroller.h userdetailcontroller.cpp
  userconnectionscontroller.h userconnectionscontroller.cpp
  userpages.h userpages.cpp
  userposts.h userposts.cpp
  userpostscontroller.h userpostscontroller.cpp
)
set(QML_FILES
  UserAvatar.qml
  UserBannerButton.qml
  UserDetailPage.qml
  UserDetailCompact.qml
  UserDetailDesktop.qml
  UserFriendRequestButton.qml
  UserInfoCard.qml
  UserMediaTiles.qml
  UserTextDialog.qml
  RemoveFriendDialog.qml
  UserConnectionsPage.qml
  UserConnectionCard.qml
  UserFlashFeedPage.qml
  UserPostRow.qml
  UserPostCommentsPage.qml
)
