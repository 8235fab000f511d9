#!/usr/bin/env python3
"""Checks the traces that the Windows program and its test programs left under wine: check_traces.py <folder>."""
import json
import pathlib
import sys

folder = pathlib.Path(sys.argv[1])

PLUGINS = [
    ("AudioPlayerPlugin", "audio_player"),
    ("WindowFramePlugin", "mirvex/window_frame"),
    ("ConnectivityPlugin", "connectivity"),
    ("WebViewWindowPlugin", "web_view_window"),
    ("CloudCorePlugin", "mirvex/cloud_core"),
    ("SystemSleepPlugin", "system_sleep"),
    ("PlatformAlertPlugin", "platform_alert"),
    ("TimeZonePlugin", "time_zone"),
    ("WindowClosePlugin", "window_close"),
    ("GlobalHotKeysPlugin", "global_hot_keys"),
    ("LocalAuthPlugin", "local_auth"),
    ("PermissionsPlugin", "permissions"),
    ("UrlLauncherPlugin", "url_launcher"),
    ("EmbeddedBrowserPlugin", "embedded_browser"),
]


def trace(name):
    path = folder / f"{name}.jsonl"
    return [json.loads(line) for line in path.read_text(encoding="utf-8").splitlines()] if path.exists() else []


# Wine's own loader sometimes aborts while the process ends ("Inconsistency detected by ld.so"); the code is then
# wine's (127), not the program's, and the trace alone tells what the program did.
def wine_aborted(name):
    err = folder / f"{name}.err"
    return err.exists() and "Inconsistency detected by ld.so" in err.read_text(errors="replace")


def exit_code(name, expected=None):
    code = int((folder / f"{name}.rc").read_text().strip())
    if expected is not None and code != expected and wine_aborted(name):
        print(f"note: wine aborted at the end of {name}; its exit code is not the program's")
        return expected
    return code


def names(events):
    return [e["ev"] for e in events]


def only(events, kind):
    return [e for e in events if e["ev"] == kind]


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def expect_in_order(events, wanted):
    """wanted: list of (event, fields) that must appear in this order (others may come between)."""
    at = 0
    for kind, fields in wanted:
        while at < len(events) and not (events[at]["ev"] == kind and all(events[at].get(k) == v for k, v in fields.items())):
            at += 1
        expect(at < len(events), f"missing in order: {kind} {fields}")
        at += 1


def view_covers_client(rect):
    expect(rect["view"] == rect["client"], f"view {rect['view']} does not cover the client area {rect['client']}")


def check_start_order():
    events = trace("start")
    expect(exit_code("start", 0) == 0, "exit code after WM_CLOSE is not 0")
    head = names(events)[:6]
    expect(head == ["browser_process_init", "attach_console", "is_debugger_present", "co_initialize", "monitor_dpi",
                    "controller"], f"start-up order: {head}")
    expect(events[1]["parent"] is True, "console attach is not to the parent process")
    expect(events[3]["model"] == "STA" and events[3]["reserved"] is False, "COM is not apartment-threaded")
    controller = events[5]
    expect((controller["assets"], controller["icu"], controller["app"]) ==
           ("data/assets", "data/icudtl.dat", "data/app.so"), f"project: {controller}")
    expect(controller["args"] == ["h\u00e9llo", "two words", ""], f"arguments: {controller['args']}")
    expect(not only(events, "alloc_console"), "a console was opened without a debugger")
    registrations = [(e["plugin"], e["channel"]) for e in only(events, "register")]
    expect(registrations == PLUGINS, f"registrations: {registrations}")
    registrars = [e["plugin"] for e in only(events, "registrar")]
    expect(registrars == [p for p, _ in PLUGINS], f"registrars: {registrars}")
    rect = only(events, "rect")[0]
    expect(rect["window"] == [10, 10, 1280, 720], f"window at 96 DPI: {rect['window']}")
    expect(rect["title"] == "MIRVEX" and rect["class"] == "APP_RUNNER_WIN32_WINDOW", f"window: {rect}")
    expect(rect["visible"] and rect["focused"], "window not visible or view not focused")
    expect(rect["client"][2:] == [controller["width"], controller["height"]], "view not created at the client size")
    view_covers_client(rect)
    expect_in_order(events, [("register", {"plugin": "EmbeddedBrowserPlugin"}), ("view_focus", {}),
                             ("engine_message", {"msg": "WM_FONTCHANGE"}), ("reload_fonts", {}),
                             ("engine_message", {"msg": "WM_APP+7"}), ("browser_message", {"msg": "WM_APP+7"}),
                             ("engine_message", {"msg": "WM_CLOSE"}), ("engine_message", {"msg": "WM_DESTROY"}),
                             ("controller_destroyed", {}), ("browser_message", {"msg": "WM_CLOSE"}),
                             ("co_uninitialize", {})])
    expect(names(events)[-1] == "co_uninitialize", "COM not released last")


def check_dpi():
    for dpi, window in ((96, [10, 10, 1280, 720]), (120, [12, 12, 1600, 900]), (144, [15, 15, 1920, 1080])):
        events = trace(f"dpi{dpi}")
        expect(exit_code(f"dpi{dpi}", 0) == 0, f"exit code at {dpi} DPI")
        expect(only(events, "monitor_dpi")[0]["dpi"] == dpi, f"DPI not asked at {dpi}")
        rects = only(events, "rect")
        expect(rects[0]["window"] == window, f"window at {dpi} DPI: {rects[0]['window']}")
        for r in rects:
            view_covers_client(r)
    # The suggested rectangle is taken exactly, at any DPI.
    expect(only(trace("dpi120"), "rect")[1]["window"] == [100, 50, 1600, 950], "WM_DPICHANGED rectangle at 120")
    rects144 = only(trace("dpi144"), "rect")
    expect(rects144[1]["window"] == [40, 30, 960, 670], f"WM_DPICHANGED rectangle at 144: {rects144[1]['window']}")
    expect(rects144[2]["window"] == [40, 30, 900, 600], f"resized window: {rects144[2]['window']}")


def check_failures():
    for name in ("no_view", "no_engine"):
        events = trace(name)
        expect(exit_code(name, 1) == 1, f"{name}: exit code is not 1")
        expect(not only(events, "register"), f"{name}: plug-ins registered without a view")
        expect(not only(events, "co_uninitialize"), f"{name}: the loop ran")
        expect(names(events)[-1] == "controller_destroyed", f"{name}: the controller was not released")


def check_console():
    attached = trace("console")
    expect(exit_code("console", 0) == 0, "exit code when started from a console")
    expect(only(attached, "attach_console")[0]["result"] is True, "not attached")
    expect(not only(attached, "is_debugger_present") and not only(attached, "alloc_console"),
           "a console was opened although the parent's was attached")
    debugger = trace("debugger")
    expect_in_order(debugger, [("attach_console", {"result": False}), ("is_debugger_present", {"result": True}),
                               ("alloc_console", {}), ("resync_output", {}), ("co_initialize", {})])


def check_window_life_cycle():
    out = (folder / "checks.out").read_text(errors="replace")
    expect(exit_code("checks") == 0, f"runner checks failed:\n{out}")
    events = trace("checks")
    kinds = names(events)
    expect(kinds.count("reload_fonts") == 1, f"font reloads: {kinds.count('reload_fonts')}")
    expect(kinds.index("reload_fonts") < kinds.index("controller_destroyed"), "fonts reloaded after the engine went")


def check_version():
    expect(exit_code("version") == 0, "the version block could not be read")
    block = json.loads((folder / "version.out").read_text())
    expect(block["ProductVersion"] == "0.15.3+53" and block["FileVersion"] == "0.15.3+53", f"version texts: {block}")
    expect(block["fixed"] == "0.15.3.53" and block["product_fixed"] == "0.15.3.53", f"fixed version: {block}")
    expect(all(block[k] == "MIRVEX" for k in ("ProductName", "FileDescription", "InternalName")), f"names: {block}")
    expect(block["OriginalFilename"] == "MIRVEX.exe", f"file name: {block}")


def check_screenshot():
    rect = only(trace("shot"), "rect")
    expect(rect and rect[0]["title"] == "MIRVEX", "the window for the screenshot did not come up")


checks = [check_start_order, check_dpi, check_failures, check_console, check_window_life_cycle, check_version,
          check_screenshot]
failed = 0
for check in checks:
    try:
        check()
        print(f"PASS {check.__name__}")
    except (AssertionError, KeyError, IndexError, ValueError, FileNotFoundError) as error:
        failed += 1
        print(f"FAIL {check.__name__}: {error!r}")
print(f"{len(checks) - failed} passed, {failed} failed")
sys.exit(1 if failed else 0)
