#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""The language chosen under Settings: the screen shows it at once, the choice is kept for the
next run whatever the environment says, and "System language" gives the environment's back.
Runs with the first language of po/LINGUAS that has a catalogue.

    language_choice.py --program PATH --source DIR --work DIR LANGUAGE
"""
import os
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from flowlib import Run, expect, run_main  # noqa: E402

PANEL = "Canvas/LanguagePanel/Content"
HEADING = "Canvas/SettingPanel/Content/Heading"
PLAY = "Canvas/Home/Play/Label"

CHOOSE = """frames 150
dump before.json
click Canvas/Home/Buttons/Settings/Button
wait 1
click Canvas/SettingPanel/Content/Language
wait 1
dump panel.json
click {panel}/Choice{code}
wait 1
dump chosen.json
quit
"""
AGAIN = """frames 150
dump again.json
click Canvas/Home/Buttons/Settings/Button
wait 1
click Canvas/SettingPanel/Content/Language
wait 1
click {panel}/ChoiceSystem
wait 1
dump system.json
quit
"""


def run(program, source, work, code):
    flow = Run(program, source, work, work, ["--size", "540x960"])
    flow.skip_tutorial()
    # No language asked for by the environment: the texts as written.
    env = {k: v for k, v in os.environ.items()
           if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    (flow.work / "choose.txt").write_text(CHOOSE.format(panel=PANEL, code=code))
    flow.run("choose.txt", env=env)
    before = flow.dump("before.json")
    expect(before.get(PLAY)["text"] == "Play", "the English texts first")
    panel = flow.dump("panel.json")
    expect(panel.get(f"{PANEL}/ChoiceSystem/Label")["text"] == "System language",
           "the panel offers the system's language")
    own = panel.get(f"{PANEL}/Choice{code}/Label")["text"]
    chosen = flow.dump("chosen.json")
    expect(chosen.screen == "Home", "the choice stays on Home")
    expect(chosen.get("Canvas/SettingPanel")["active"], "the settings are open again")
    expect(chosen.get(PLAY)["text"] != "Play", f"Play is still English after choosing {own}")
    expect(chosen.get(HEADING)["text"] != "Settings", "the settings' heading is still English")
    expect(chosen.get("Canvas/SettingPanel/Content/Language/Label")["text"] == own,
           f"the language row does not name {own}")
    expect("language=" in flow.prefs.read_text(), "the choice is not kept")

    # The next run asks for English outright; the kept choice holds, until the system's again.
    (flow.work / "again.txt").write_text(AGAIN.format(panel=PANEL))
    flow.run("again.txt", env=dict(env, LANGUAGE="en"))
    again = flow.dump("again.json")
    expect(again.get(PLAY)["text"] == chosen.get(PLAY)["text"], "the choice was not kept")
    system = flow.dump("system.json")
    expect(system.get(PLAY)["text"] == "Play", "System language did not give English back")
    expect(system.get(HEADING)["text"] == "Settings", "the heading stayed translated")
    expect("language=0" in flow.prefs.read_text(), "the system's language is not kept")


if __name__ == "__main__":
    sys.exit(run_main(run, "language"))
