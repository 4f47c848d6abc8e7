#!/usr/bin/env python3
"""Rewrites zip archives so that the same files always give the same bytes.

    reproducible_zip.py <seconds since 1970> <archive.zip>...

The entries are sorted by name and written afresh: every entry gets the given
time (UTC; not before 1980, the earliest a zip entry holds), mode 755 for
folders and for files with any execute bit and 644 for the others, no owner,
no extra fields, and the same compression. What a packer took from the
machine (its local time zone, the files' times, the user, the umask, the
order of a folder listing) is gone.
"""
import os
import sys
import time
import zipfile

EARLIEST = 315532800  # 1980-01-01 00:00:00 UTC


def rewrite(path, stamp):
    with zipfile.ZipFile(path) as source:
        entries = [(info.filename, info.is_dir(), info.external_attr >> 16, source.read(info))
                   for info in source.infolist()]
    entries.sort(key=lambda entry: entry[0].encode("utf-8"))
    temporary = path + ".tmp"
    with zipfile.ZipFile(temporary, "w") as target:
        for name, is_dir, mode, data in entries:
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = 3  # Unix, so that the modes below count
            if is_dir:
                info.external_attr = (0o040755 << 16) | 0x10
                info.compress_type = zipfile.ZIP_STORED
            else:
                mode = 0o755 if mode & 0o111 else 0o644
                info.external_attr = (0o100000 | mode) << 16
                info.compress_type = zipfile.ZIP_DEFLATED
            target.writestr(info, data, compresslevel=9)
    os.replace(temporary, path)


def main(argv):
    if len(argv) < 3 or not argv[1].isdigit():
        sys.exit("usage: reproducible_zip.py <seconds since 1970> <archive.zip>...")
    stamp = time.gmtime(max(int(argv[1]), EARLIEST))[:6]
    for path in argv[2:]:
        rewrite(path, stamp)


if __name__ == "__main__":
    main(sys.argv)
