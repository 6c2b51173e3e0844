#!/usr/bin/python3
"""The web build's zip: the page's folder and the server that serves it with the headers it needs.

    /usr/bin/python3 tools/web/make_zip.py BUILD-DIR      (writes BUILD-DIR/packages/sorvane-<version>-web.zip)

The version is the project's, as the Windows zip has it. Everything lies under one folder,
sorvane-<version>-web/: the page (index.html and its program's folders) and serve.py; in that folder,
`python3 serve.py .` serves the game on http://127.0.0.1:8000/.
"""

import os
import pathlib
import re
import sys
import zipfile

sys.dont_write_bytecode = True
SOURCE = pathlib.Path(__file__).resolve().parents[2]


def project_version():
    text = (SOURCE / "CMakeLists.txt").read_text()
    return re.search(r"project\(sorvane VERSION ([0-9.]+)", text).group(1)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    build = pathlib.Path(sys.argv[1])
    site = build / "site"
    if not (site / "index.html").is_file():
        print("make_zip.py: %s has no index.html: build the page first (tools/web/build.sh)" % site,
              file=sys.stderr)
        return 1
    top = "sorvane-%s-web" % project_version()
    (build / "packages").mkdir(exist_ok=True)
    target = build / "packages" / (top + ".zip")
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
        for folder, _, files in sorted(os.walk(site)):
            for name in sorted(files):
                path = pathlib.Path(folder, name)
                archive.write(path, "%s/%s" % (top, path.relative_to(site).as_posix()))
        archive.write(SOURCE / "tools" / "web" / "serve.py", top + "/serve.py")
    print(target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
