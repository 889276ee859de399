# The KYC page and the account-opening views, relative to src/.
list(APPEND QUORVI_SOURCES
  features/kyc/accountopening.h features/kyc/accountopening.cpp
  features/kyc/kycpagecontroller.h features/kyc/kycpagecontroller.cpp
  features/kyc/roundedpicture.h features/kyc/roundedpicture.cpp
)
list(APPEND QUORVI_QML_FILES
  features/kyc/AccountReviewView.qml
  features/kyc/KycChecklist.qml
  features/kyc/KycCompactStepCard.qml
  features/kyc/KycPage.qml
  features/kyc/KycStepButton.qml
  features/kyc/KycStepCard.qml
  features/kyc/KycStepIcon.qml
  features/kyc/OpenAccountPosterView.qml
  features/kyc/ReviewTimelineItem.qml
)
