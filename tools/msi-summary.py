#!/usr/bin/python3
"""Gives a Windows Installer package the summary information that wixl makes
up on each run: its package code (a new random one) and its times (the clock's);
and the language that the package declares, which wixl leaves as 1033 in the
summary's template whatever the package says.

    msi-summary.py PACKAGE.msi --package-code {GUID} --time SECONDS-SINCE-1970

The same sources then give the same package, byte for byte.
"""

import argparse

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

# Windows FILETIME counts 100 ns steps from 1601-01-01.
FILETIME_1970 = 116444736000000000


def product_language(database):
    query = Libmsi.Query.new(database, "SELECT `Value` FROM `Property` WHERE `Property` = 'ProductLanguage'")
    query.execute(None)
    language = query.fetch().get_string(1)
    query.close()
    return language


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("package")
    parser.add_argument("--package-code", required=True)
    parser.add_argument("--time", type=int, required=True)
    args = parser.parse_args()

    database = Libmsi.Database.new(args.package, Libmsi.DbFlags.TRANSACT, None)
    summary = Libmsi.SummaryInfo.new(database, 16)
    summary.set_string(Libmsi.Property.UUID, args.package_code)
    platform = summary.get_string(Libmsi.Property.TEMPLATE).split(";")[0]
    summary.set_string(Libmsi.Property.TEMPLATE, f"{platform};{product_language(database)}")
    filetime = FILETIME_1970 + args.time * 10_000_000
    for field in (Libmsi.Property.CREATED_TM, Libmsi.Property.LASTSAVED_TM):
        summary.set_filetime(field, filetime)
    summary.persist()
    database.commit()


if __name__ == "__main__":
    main()
