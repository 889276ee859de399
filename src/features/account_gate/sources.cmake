# The account gate: the account's state, its prompts and the web forms they
# open, relative to src/.
list(APPEND QUORVI_SOURCES
  features/account_gate/accountgate.h features/account_gate/accountgate.cpp
)
list(APPEND QUORVI_QML_FILES
  features/account_gate/AccountPromptPopup.qml
  features/account_gate/WebFormOverlay.qml
)
