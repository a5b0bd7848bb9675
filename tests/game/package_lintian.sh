#!/usr/bin/env bash
# Makes the Debian package and checks it with lintian, which must find no error and no warning, its copyright file for
# the licences' texts and its desktop entry for the game's languages: what Debian asks of a game's package.
# Usage: package_lintian.sh BUILD_FOLDER
set -euo pipefail
build=$(readlink -f "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
cpack --config "$build/CPackConfig.cmake" -B package >cpack.log || { cat cpack.log; exit 1; }
# lintian warns that it runs as root, which a machine that builds in a container does.
lintian --fail-on error,warning package/brackenfell_*_amd64.deb 2> >(grep -v 'root privileges' >&2)
# Debian asks for the whole text of each licence in the copyright file, save those that stand among its common licences,
# which a licence's paragraph may point to: one that points elsewhere, to a file that may not be there or may change,
# lacks its text.
dpkg-deb --fsys-tarfile package/brackenfell_*_amd64.deb | tar -xO ./usr/share/doc/brackenfell/copyright >copyright
/usr/bin/python3 - copyright <<'PY'
import re, sys, pathlib
paragraphs = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8").split("\n\n")
wanting = []
for paragraph in paragraphs:
    name = re.match(r"License: (\S+)\n", paragraph)
    if not name or "\nFiles:" in "\n" + paragraph:
        continue
    common = pathlib.Path("/usr/share/common-licenses", name[1])
    pointers = re.findall(r"On Debian systems,.*", paragraph, re.S)
    if pointers and not (common.is_file() and str(common) in pointers[0]):
        wanting.append(name[1])
if wanting:
    sys.exit(f"The copyright file lacks the text of {', '.join(wanting)}, which Debian's common licences do not hold.")
PY

# The desktop's menu shows the game's kind, its line and the words it is found by in the player's language: each key
# that the entry translates stands in each language that the game speaks, by the desktop's name of the language.
dpkg-deb --fsys-tarfile package/brackenfell_*_amd64.deb | tar -xO ./usr/share/applications/brackenfell.desktop >entry
/usr/bin/python3 - entry "$build/content/text" <<'PY'
import re, sys, pathlib
desktop_names = {"en": None, "ko": "ko", "ja": "ja", "tw": "zh_TW", "cn": "zh_CN", "de": "de", "fr": "fr"}
entry = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
spoken = sorted(file.stem for file in pathlib.Path(sys.argv[2]).glob("*.yaml"))
unknown = [language for language in spoken if language not in desktop_names]
if unknown:
    sys.exit(f"The game speaks {', '.join(unknown)}, which the test has no desktop name for.")
missing = [f"{key}[{desktop_names[language]}]" for key in ("GenericName", "Comment", "Keywords") for language in spoken
           if desktop_names[language] and not re.search(rf"^{key}\[{desktop_names[language]}\]=\S", entry, re.M)]
if missing:
    sys.exit(f"The desktop entry lacks {', '.join(missing)}.")
PY

# Debian's programs bind every library's symbols as they start, so that the table of their addresses is read-only
# while the game runs; lintian tells the lack of it only as information.
bindings=$(lintian -I --tags hardening-no-bindnow package/brackenfell_*_amd64.deb 2>/dev/null)
[ -z "$bindings" ] || { echo "$bindings"; exit 1; }
