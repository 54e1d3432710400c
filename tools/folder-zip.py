#!/usr/bin/python3
"""Zips a folder's files under one top folder, so that the same files give the
same zip, byte for byte: its entries sorted by name, each dated the given time
(written as UTC, since a zip keeps local times with no zone), folders 755 and
files 644 whatever the umask they were written with, no owners, and no times
beyond that one.

    folder-zip.py FOLDER ARCHIVE.zip --top NAME --time SECONDS-SINCE-1970
"""

import argparse
import os
import time
import zipfile


def entry(name, date_time, mode):
    info = zipfile.ZipInfo(name, date_time)
    info.create_system = 3  # Unix, so that unzip takes the modes below
    info.external_attr = mode << 16
    if name.endswith("/"):
        info.external_attr |= 0x10  # MS-DOS directory flag
    else:
        info.compress_type = zipfile.ZIP_DEFLATED
    return info


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("archive")
    parser.add_argument("--top", required=True)
    parser.add_argument("--time", type=int, required=True)
    args = parser.parse_args()

    date_time = time.gmtime(args.time)[:6]
    names = [""]
    for root, folders, files in os.walk(args.folder):
        relative = os.path.relpath(root, args.folder)
        prefix = "" if relative == "." else relative.replace(os.sep, "/") + "/"
        names += [prefix + folder + "/" for folder in folders]
        names += [prefix + file for file in files]
    with zipfile.ZipFile(args.archive, "w") as archive:
        for name in sorted(names):
            path = os.path.join(args.folder, name)
            if name == "" or name.endswith("/"):
                archive.writestr(entry(f"{args.top}/{name}", date_time, 0o40755), b"")
            elif os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as file:
                    archive.writestr(entry(f"{args.top}/{name}", date_time, 0o100644), file.read(),
                                     compresslevel=9)
            else:
                parser.error(f"{path} is neither a file nor a folder")


if __name__ == "__main__":
    main()
