#!/usr/bin/env bash
# Makes the Debian package and checks it with lintian, which must find no error and no warning, and its copyright file
# for the licences' texts: what Debian asks of a game's package.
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
