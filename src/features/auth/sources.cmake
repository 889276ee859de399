# Sign-in, registration, password recovery and one-time codes, relative to src/.
list(APPEND QUORVI_SOURCES
  features/auth/accountinput.h features/auth/accountinput.cpp
  features/auth/authapi.h features/auth/authapi.cpp
  features/auth/authcontrollers.h features/auth/authcontrollers.cpp
  features/auth/authflowhost.h features/auth/authflowhost.cpp
  features/auth/authrecords.h features/auth/authrecords.cpp
  features/auth/credentialvalidators.h features/auth/credentialvalidators.cpp
  features/auth/developergatetaps.h features/auth/developergatetaps.cpp
  features/auth/logincontroller.h features/auth/logincontroller.cpp
  features/auth/otpcodeentrycontroller.h features/auth/otpcodeentrycontroller.cpp
  features/auth/otpsessioncontroller.h features/auth/otpsessioncontroller.cpp
  features/auth/passwordrecovery.h features/auth/passwordrecovery.cpp
  features/auth/registercontroller.h features/auth/registercontroller.cpp
)
list(APPEND QUORVI_QML_FILES
  features/auth/AuthDialog.qml
  features/auth/AuthFlowLayer.qml
  features/auth/AuthFlowPage.qml
  features/auth/DeveloperModeGate.qml
  features/auth/ForgotPasswordPage.qml
  features/auth/LoginHeroPanel.qml
  features/auth/LoginPage.qml
  features/auth/LoginSignInCard.qml
  features/auth/OtpCodeField.qml
  features/auth/OtpPage.qml
  features/auth/OtpSheet.qml
  features/auth/RecoveryChooser.qml
  features/auth/RegisterPage.qml
  features/auth/ResetPasswordPage.qml
  features/auth/SecurityQuestionPage.qml
  features/auth/StatusChip.qml
)
