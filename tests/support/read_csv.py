#!/usr/bin/env python3
# Reads a CSV file with Python's own csv module and prints its records as a JSON array of
# arrays of strings, so that tests check an export against a standard reader.
#
#   python3 read_csv.py FILE SEPARATOR
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="utf-8") as f:
    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2], strict=True))))
