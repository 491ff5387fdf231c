#!/usr/bin/env python3
"""Fails when a file includes a header of a library that its own target does
not link, directly or through the public links of others.

Reads the CMake files for each target's sources and links (add_library,
add_executable, tess_add_test, tess_add_bench, target_link_libraries) and
every quoted #include of those sources.

    check_includes.py ROOT [--plant FILE HEADER]

--plant adds one include to FILE before checking, to show that the check
catches it.
"""
import os
import re
import sys

CALL = re.compile(r'\b(add_library|add_executable|tess_add_test|tess_add_bench|'
                  r'target_link_libraries)\s*\(([^)]*)\)', re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
KEYWORDS = {'STATIC', 'SHARED', 'OBJECT', 'INTERFACE', 'PUBLIC', 'PRIVATE',
            'SOURCES', 'LIBS', 'WIN32', 'EXCLUDE_FROM_ALL'}


def cmake_files(root):
    for d, dirs, files in os.walk(root):
        dirs[:] = [x for x in dirs if not x.startswith(('.', 'build')) and x != 'node_modules']
        for f in files:
            if f == 'CMakeLists.txt' or f.endswith('.cmake'):
                yield os.path.join(d, f)


FUNCTION = re.compile(r'\bfunction\s*\(\s*(\w+)[^)]*\)(.*?)\bendfunction', re.S)


def read_targets(root):
    sources, public, private = {}, {}, {}
    texts = {p: re.sub(r'#[^\n]*', '', open(p, encoding='utf-8').read()) for p in cmake_files(root)}
    # What the helper functions link into every target they make.
    fixed = {}
    for text in texts.values():
        for fname, body in FUNCTION.findall(text):
            for kind, call in CALL.findall(body):
                if kind == 'target_link_libraries':
                    fixed[fname] = {w for w in call.split()[1:] if w not in KEYWORDS and '$' not in w}
    for path, text in texts.items():
        base = os.path.dirname(path)
        text = FUNCTION.sub('', text)
        for kind, body in CALL.findall(text):
            words = body.split()
            if not words:
                continue
            name, rest = words[0], words[1:]
            if kind == 'target_link_libraries':
                scope = 'PUBLIC'
                for w in rest:
                    if w in ('PUBLIC', 'PRIVATE', 'INTERFACE'):
                        scope = w
                    elif not w.startswith('$'):
                        (private if scope == 'PRIVATE' else public).setdefault(name, set()).add(w)
                continue
            files, libs, mode = set(), set(), 'SOURCES'
            for w in rest:
                if w in ('SOURCES', 'LIBS'):
                    mode = w
                elif w in KEYWORDS:
                    continue
                elif mode == 'LIBS':
                    libs.add(w)
                else:
                    w = w.replace('${CMAKE_CURRENT_LIST_DIR}', base)
                    w = w.replace('${CMAKE_CURRENT_SOURCE_DIR}', base)
                    if '$' not in w:
                        files.add(os.path.normpath(os.path.join(base, w)))
            sources.setdefault(name, set()).update(files)
            libs |= fixed.get(kind, set())
            if libs:  # the test and bench helpers link their LIBS privately
                private.setdefault(name, set()).update(libs)
    return sources, public, private


def reachable(target, public, private):
    seen, todo = set(), list(public.get(target, ())) + list(private.get(target, ()))
    while todo:
        t = todo.pop()
        if t not in seen:
            seen.add(t)
            todo.extend(public.get(t, ()))
    return seen


def main(argv):
    root = os.path.abspath(argv[1])
    plant = None
    if len(argv) == 5 and argv[2] == '--plant':
        plant = (os.path.normpath(os.path.join(root, argv[3])), argv[4])
    sources, public, private = read_targets(root)
    libraries = {n for n in sources if n.startswith('tess_')}
    owners = {}
    for lib in libraries:
        for f in sources[lib]:
            owners.setdefault(f, set()).add(lib)
    faults = 0
    for target, files in sorted(sources.items()):
        allowed = reachable(target, public, private) | {target}
        for src in sorted(files):
            if not os.path.isfile(src):
                continue
            includes = INCLUDE.findall(open(src, encoding='utf-8', errors='replace').read())
            if plant and plant[0] == src:
                includes.append(plant[1])
            for inc in includes:
                header = None
                for cand in (os.path.join(os.path.dirname(src), inc), os.path.join(root, inc)):
                    cand = os.path.normpath(cand)
                    if cand in owners or os.path.isfile(cand):
                        header = cand
                        break
                if header is None or header in files or header not in owners:
                    continue
                if not owners[header] & allowed:
                    faults += 1
                    print(f'{os.path.relpath(src, root)}: includes "{inc}" of '
                          f'{", ".join(sorted(owners[header]))}, which {target} does not link')
    print(f'include check: {len(sources)} targets, {faults} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    if len(sys.argv) not in (2, 5):
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv))
