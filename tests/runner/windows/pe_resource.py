#!/usr/bin/env python3
"""Prints one resource of a PE program (by numeric type and id, first language) as the program carries it.
Usage: pe_resource.py <program> <type> <id> ; exit code 1 when the program has no such resource."""
import struct
import sys


def main(path, wanted_type, wanted_id):
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        return None
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional_size
    rsrc = None
    spans = []
    for i in range(sections):
        entry = table + 40 * i
        name = data[entry:entry + 8].rstrip(b"\0")
        vsize, vaddr, rsize, raw = struct.unpack_from("<IIII", data, entry + 8)
        spans.append((vaddr, max(vsize, rsize), raw))
        if name == b".rsrc":
            rsrc = raw

    def file_offset(rva):
        for vaddr, size, raw in spans:
            if vaddr <= rva < vaddr + size:
                return raw + rva - vaddr
        raise ValueError("address outside the sections")

    if rsrc is None:
        return None

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, rsrc + directory + 12)
        for i in range(named + numbered):
            ident, target = struct.unpack_from("<II", data, rsrc + directory + 16 + 8 * i)
            yield ident, target

    def find(directory, ident):
        for key, target in entries(directory):
            if not key & 0x80000000 and key == ident:
                return target
        return None

    by_type = find(0, wanted_type)
    if by_type is None or not by_type & 0x80000000:
        return None
    by_id = find(by_type & 0x7FFFFFFF, wanted_id)
    if by_id is None or not by_id & 0x80000000:
        return None
    languages = list(entries(by_id & 0x7FFFFFFF))
    if not languages:
        return None
    leaf = languages[0][1]
    rva, size = struct.unpack_from("<II", data, rsrc + leaf)
    start = file_offset(rva)
    return data[start:start + size]


if __name__ == "__main__":
    found = main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))
    if found is None:
        sys.exit(1)
    sys.stdout.write(found.decode("utf-8", "replace"))
