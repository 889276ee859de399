"""What the Qt Quick measuring scripts share (bench/startup, bench/live): a
virtual display, the environment a measured program runs in (the scene
graph's render-loop timing on stderr), and a fresh profile per run."""
import contextlib
import os
import shutil
import subprocess
import time


@contextlib.contextmanager
def virtual_display(first=120):
    """An Xvfb display of 1280x800 on the first free number from `first`;
    yields its name (":N"). None when Xvfb is missing."""
    if not shutil.which("Xvfb"):
        yield None
        return
    display = first
    while os.path.exists(f"/tmp/.X11-unix/X{display}") or os.path.exists(f"/tmp/.X{display}-lock"):
        display += 1
    xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                break
            time.sleep(0.1)
        yield f":{display}"
    finally:
        xvfb.kill()
        xvfb.wait()


def quick_env(display):
    """The environment of a measured program: on the display, no session bus,
    the render loop's timing logged to stderr, one line per message."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("QT_QPA_PLATFORM", "QT_QUICK_BACKEND", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                        "QT_LOGGING_RULES")}
    env.update({
        "DISPLAY": display,
        "QT_LOGGING_RULES": "qt.scenegraph.time.renderloop.debug=true",
        "QT_MESSAGE_PATTERN": "%{category} %{message}",
        "QT_FORCE_STDERR_LOGGING": "1",
    })
    if os.geteuid() == 0:
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    return env


def profile_env(env, profile):
    """env with every per-user folder inside `profile` (a fresh, signed-out user)."""
    run_env = dict(env)
    for var in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
        run_env[var] = os.path.join(profile, var.lower())
        os.makedirs(run_env[var], exist_ok=True)
    run_env["XDG_RUNTIME_DIR"] = os.path.join(profile, "runtime")
    os.makedirs(run_env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    return run_env
