#!/usr/bin/env python3
"""The text of a result field of the Qt post dialog, as a screen reader reads it over AT-SPI.

  atspi-text.py BUS PID TITLE FIELD

BUS is the accessibility bus's address, PID the program's process, TITLE the dialog's title and
FIELD the field's object name in the form (LPostVolume, LPostRarFiles, LPostPar2Blocks,
LPostPar2Advice, LPostRecovery, LPostUpload, LPostPick). The fields have no name of their own: a
label's accessible name is its text. The line at the top is the dialog's first child; each other
field follows its row's label in the Plan group, named as the catalogue names it (Dutch, the
scenarios' language), the advice one further; the line beside the picks follows the recovery
tool's label and list in the post's group. Prints the text on one line, its line breaks as
spaces; exit status 1 where there is no such field.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "texts"))
import texts  # noqa: E402

# The field, the text ids of its group and of the row label before it, and how far after the
# label it stands.
ROWS = {
    "LPostRarFiles": ("PostPlan", "PostRarFilesLabel", 1),
    "LPostPar2Blocks": ("PostPlan", "PostBlocksLabel", 1),
    "LPostPar2Advice": ("PostPlan", "PostBlocksLabel", 2),
    "LPostRecovery": ("PostPlan", "PostRecoveryFilesLabel", 1),
    "LPostUpload": ("PostPlan", "PostUploadLabel", 1),
    "LPostPick": ("PostGroup", "PostToolLabel", 2),
}


def main(bus, pid, title, field):
    def gdbus(destination, path, method, *arguments):
        # Empty where the call fails: a connection listed a moment before may be gone.
        return subprocess.run(["gdbus", "call", "--address", bus, "--dest", destination,
                               "--object-path", path, "--method", method, *arguments],
                              capture_output=True, text=True).stdout

    # The program's connection to the bus, by its process.
    names = re.findall(r"'(:[0-9.]+)'", gdbus("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus.ListNames"))
    app = next((name for name in names
                if gdbus("org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus.GetConnectionUnixProcessID", name).strip()
                == f"(uint32 {pid},)"), None)
    if app is None:
        return 1

    def children(path):
        return re.findall(r"'(/org/a11y/atspi/accessible/[^']+)'",
                          gdbus(app, path, "org.a11y.atspi.Accessible.GetChildren"))

    def name(path):
        shown = gdbus(app, path, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", "Name").strip()
        match = re.fullmatch(r"\(<(['\"])(.*)\1>,\)", shown, re.S)
        if not match:
            return ""
        # GLib's text form of a string: its escapes, a no-break space among them.
        escapes = {"n": " ", "t": " ", "'": "'", '"': '"', "\\": "\\"}
        return re.sub(r"\\(x[0-9a-fA-F]{2}|u[0-9a-fA-F]{4}|.)",
                      lambda m: chr(int(m.group(1)[1:], 16)) if m.group(1)[0] in "xu" and len(m.group(1)) > 1
                      else escapes.get(m.group(1), m.group(1)), match.group(2))

    dialog = next((window for window in children("/org/a11y/atspi/accessible/root") if name(window) == title), None)
    if dialog is None:
        return 1
    inside = children(dialog)
    if field == "LPostVolume":
        print(name(inside[0]))
        return 0
    if field not in ROWS:
        return 1
    _, catalogue, _ = texts.catalogue()
    group_name, label, offset = ROWS[field]
    group = next((part for part in inside if name(part) == catalogue["nl"][group_name][0]), None)
    rows = children(group) if group else []
    names_in_group = [name(row) for row in rows]
    wanted = catalogue["nl"][label][0]
    if wanted not in names_in_group or names_in_group.index(wanted) + offset >= len(rows):
        return 1
    print(names_in_group[names_in_group.index(wanted) + offset])
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
