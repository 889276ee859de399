#pragma once

namespace quorvi::sandbox {

// How the settings endpoints of one sandbox answer (tests and the demo
// script them here; every request is recorded by the sandbox anyway).
struct SettingsSandbox {
    // update-profile, set-social-config and change-password accept without
    // confirming: code 0 with data false (nothing is changed).
    bool profileDeclines = false;
    bool socialDeclines = false;
    bool passwordDeclines = false;
    // Real milliseconds before set-social-config answers (a server that
    // takes its time, so that the switches' busy state shows).
    int socialDelayMs = 300;
};

} // namespace quorvi::sandbox
