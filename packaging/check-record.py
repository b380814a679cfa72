#!/usr/bin/python3 -I
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

"""The build record of the release in FOLDER, sort10-VERSION.buildinfo, read
as a .buildinfo (deb-buildinfo(5)) by python3-debian: every field that form
requires, in its order, and no other than those below; Binary sort10 and
Architecture the packages' and source; the sums and sizes of every other
file of the release, as SHA256SUMS has them too; the commit in COMMIT with
CHANGES (stamp.sh); Build-Date the date of SOURCE_DATE_EPOCH, under
Environment, which is the time in EPOCH; and as Installed-Build-Depends,
in dpkg's order, at the versions installed here, or fetched for another
Debian release's C libraries:
- the tools that pack and strip, listed below;
- for each row, its compiler and binutils, and the C libraries its code
  and a package's needs come from, of its architecture or fetched: for
  Linux musl, and glibc for a package; mingw-w64's for Windows; wasi-libc
  and the runtimes of the build's LLVM for WASI;
- every package fetched, at each version fetched, one of another
  architecture with ":ARCH";
- the essential packages and build-essential;
- with each of those, whatever it depends on or pre-depends on that is
  installed here, any alternative, and every provider of a virtual one,
  a foreign package's needs of its own architecture where installed;
- and nothing else.
A row is its values, "-" for none.
Usage: check-record.py FOLDER VERSION EPOCH COMMIT CHANGES LLVM [--row SYSTEM NAME DEBIAN TRIPLET DEB ROOT]...
"""

import hashlib
import os
import subprocess
import sys
import time

from debian import deb822

# Stripping and packing: tar, gzip, zip, debhelper and dpkg's tools, the
# binutils' strip, wabt's wasm-strip, mandoc for the manual's page, git for
# the source, and the shell, CMake and the tools the scripts write with.
PACKERS = ['bash', 'binutils', 'cmake', 'coreutils', 'debhelper', 'dpkg', 'dpkg-dev', 'findutils', 'git', 'gzip',
           'mandoc', 'mawk', 'sed', 'tar', 'wabt', 'zip']

if len(sys.argv) < 7:
    sys.exit(__doc__.rsplit('\n', 2)[-2])
folder, version, epoch_file, commit_file, changes_file, llvm, *args = sys.argv[1:]
rows = [args[i + 1:i + 7] for i in range(0, len(args), 7)]
if len(args) % 7 or any(args[i] != '--row' for i in range(0, len(args), 7)):
    sys.exit(f'check-record.py: not rows: {args}')
failed = []


def fail(what):
    failed.append(what)
    print(f'{folder}/sort10-{version}.buildinfo: {what}', file=sys.stderr)


def dpkg(*args):
    return subprocess.run(['dpkg-query', *args, '-W', '-f', '${db:Status-Status}\t${Package}\t${Architecture}\t'
                           '${Version}\t${Essential}\t${Provides}\t${Pre-Depends}, ${Depends}\n'],
                          check=True, capture_output=True, text=True).stdout.splitlines()


def relations(text):
    """The groups of alternatives of a field, as python3-debian parses them."""
    text = ', '.join(p for p in text.split(',') if p.strip())
    return deb822.PkgRelation.parse_relations(text) if text else []


host = subprocess.run(['dpkg', '--print-architecture'], check=True, capture_output=True, text=True).stdout.strip()
# Each installed package here by name: its architectures, and each of those
# its version, whether essential, and the names its needs give; providers.
installed, providers, essential = {}, {}, set()
for line in dpkg():
    status, name, arch, ver, ess, provides, needs = line.split('\t')
    if status != 'installed':
        continue
    installed.setdefault(name, {})[arch] = (ver, needs)
    if ess == 'yes':
        essential.add(name)
    for group in relations(provides):
        for p in group:
            providers.setdefault(p['name'], set()).add(name)
# Each package fetched for another release's C libraries, named as the
# record names it, and its versions.
fetched = {}
for row in rows:
    if row[5] != '-':
        for line in dpkg(f'--admindir={row[5]}.dpkg'):
            _, name, arch, ver, *_ = line.split('\t')
            fetched.setdefault(name if arch in (host, 'all') else f'{name}:{arch}', set()).add(ver)


def instance(named):
    """The architecture of the installed package that NAME[:ARCH] means."""
    name, _, arch = named.partition(':')
    arches = installed.get(name, {})
    if arch not in ('', 'any', 'native', 'all'):
        return arch if arch in arches else None
    return next((a for a in arches if a in (host, 'all')), next(iter(arches), None))


with open(f'{folder}/sort10-{version}.buildinfo', encoding='utf-8') as f:
    record = deb822.BuildInfo(f)
epoch, commit, changes = (open(f, encoding='utf-8').read().strip() for f in (epoch_file, commit_file, changes_file))
fields = ['Format', 'Source', 'Binary', 'Architecture', 'Version', 'Commit', 'Build-Release', 'Checksums-Md5',
          'Checksums-Sha1', 'Checksums-Sha256', 'Build-Origin', 'Build-Architecture', 'Build-Date',
          'Installed-Build-Depends', 'Environment']
for field in fields:
    if field not in record:
        fail(f'no {field}')
# In deb-buildinfo(5)'s order, the commit and release after the version.
order = fields.copy()
order.insert(order.index('Installed-Build-Depends'), 'Build-Tainted-By')
if [f for f in record if f in order] != [f for f in order if f in record]:
    fail(f'its fields are in the order {list(record)}, not {order}')
# What this machine's packages are, as dpkg-genbuildinfo finds it, and no
# field that names the build's folder or the caller's environment.
for field in set(record) - set(fields) - {'Build-Tainted-By'}:
    fail(f'a field {field}, which a record of these files has no need of')
with open('/etc/os-release', encoding='utf-8') as f:
    release = dict(line.rstrip('\n').split('=', 1) for line in f if '=' in line)
want = {'Format': '1.0', 'Source': 'sort10', 'Binary': 'sort10', 'Version': version, 'Build-Origin': 'Debian',
        'Build-Architecture': host, 'Build-Release': release['PRETTY_NAME'].strip('"'),
        'Architecture': ' '.join(sorted(r[2] for r in rows if r[4] != '-') + ['source']), 'Commit': commit + changes,
        'Build-Date': time.strftime('%a, %d %b %Y %H:%M:%S +0000', time.gmtime(int(epoch)))}
for field, value in want.items():
    if record.get(field) != value:
        fail(f'{field} is {record.get(field)!r}, not {value!r}')
if record.get_environment() != {'SOURCE_DATE_EPOCH': epoch}:
    fail(f'Environment is {record.get_environment()}, not SOURCE_DATE_EPOCH={epoch}')

# The sums of every other file of the release, as SHA256SUMS has them too.
files = sorted(set(os.listdir(folder)) - {f'sort10-{version}.buildinfo', 'SHA256SUMS'})
for field, digest in [('Checksums-Md5', 'md5'), ('Checksums-Sha1', 'sha1'), ('Checksums-Sha256', 'sha256')]:
    found = [(c[digest], c['size'], c['name']) for c in record.get(field, [])]
    expected = []
    for name in files:
        with open(f'{folder}/{name}', 'rb') as f:
            data = f.read()
        expected.append((hashlib.new(digest, data).hexdigest(), str(len(data)), name))
    if found != expected:
        fail(f'{field}: expected {expected}, found {found}')
with open(f'{folder}/SHA256SUMS', encoding='utf-8') as f:
    sums = sorted(line.split() for line in f if not line.rstrip().endswith('.buildinfo'))
if sums != sorted([s, n] for s, _, n in expected):
    fail('its sums are not those of SHA256SUMS')

# The packages, each at its version here or as fetched.
named, listed = {}, []
for group in record.relations['installed-build-depends']:
    d = group[0]
    named.setdefault(d['name'] + (f":{d['archqual']}" if d.get('archqual') else ''), set()).add(d['version'][1])
    listed.append((d['name'], d['version'][1]))
# dpkg's order, by name, then version, as text.
if listed != sorted(listed, key=lambda p: (p[0].encode(), p[1].encode())):
    fail('Installed-Build-Depends is not sorted by name, then version')
stale = False
for p, versions in named.items():
    arch = instance(p)
    here = {installed[p.partition(':')[0]][arch][0]} if arch else set()
    if not versions <= here | fetched.get(p, set()):
        fail(f'{p} (= {", ".join(sorted(versions))}), but here {here or "not installed"}, fetched {fetched.get(p)}')
        stale = True
if stale:
    print('packages changed since the programs were built, which a build cannot see: remove build/ and build again',
          file=sys.stderr)

expected = set(PACKERS) | essential | ({'build-essential'} & set(installed))
for p, versions in sorted(fetched.items()):
    for ver in sorted(versions - named.get(p, set())):
        fail(f'{p} (= {ver}), fetched, is not named')
for system, name, debian, triplet, deb, root in rows:
    gnu, arch = triplet.replace('_', '-'), name.replace('_', '-')
    if system == 'linux':
        expected |= {'g++' if debian == host else f'g++-{gnu}', f'binutils-{gnu}'}
        for library in ['musl-dev'] + (['libc6'] if deb != '-' else []):
            library += '' if debian == host else f':{debian}'
            expected.add(library)
            if root != '-' and library not in fetched:
                fail(f'{library} is not among the C libraries fetched into {root}')
    elif system == 'windows':
        expected |= {f'g++-mingw-w64-{arch}-win32', f'gcc-mingw-w64-{arch}-win32', f'binutils-mingw-w64-{arch}',
                     f'mingw-w64-{arch}-dev'}
    else:
        expected |= {f'clang-{llvm}', f'lld-{llvm}', 'wasi-libc', f'libc++-{llvm}-dev-wasm32',
                     f'libc++abi-{llvm}-dev-wasm32', f'libclang-rt-{llvm}-dev-wasm32'}
for p in sorted(expected - set(named)):
    fail(f'{p} is not named')

# Closed under what the named packages of this machine need, and no more.
needed = set()
for p in named:
    arch = instance(p)
    if arch is None:
        continue
    for group in relations(installed[p.partition(':')[0]][arch][1]):
        for d in group:
            dep = d['name'] + (f":{d['archqual']}" if d.get('archqual') not in (None, 'any', 'native') else '')
            if ':' in p and ':' not in dep and p.partition(':')[2] in installed.get(d['name'], {}):
                dep += ':' + p.partition(':')[2]
            needed |= {dep} if instance(dep) else providers.get(d['name'], set())
for p in sorted(needed - set(named)):
    fail(f'{p} is needed by a package named, but not named')
for p in sorted(set(named) - expected - needed - set(fetched)):
    fail(f'{p} is named, but neither expected nor needed')
sys.exit(1 if failed else 0)
