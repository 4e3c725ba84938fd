#!/usr/bin/env bash
# Makes seeds from the installed Debian dictionaries and from dictionary packages (the default
# package the normal build packs, and any .oxt named). They are large and depend on what is
# installed, so they are made at run time into a folder of the fuzz build, never committed.
#   bash fuzz/make-seeds.sh <output folder> [package.oxt...]
# Dictionary data is cut to a few hundred words and tens of kilobytes: enough for the affix
# rules, charsets and patterns of each language, small enough to mutate quickly.
set -euo pipefail
out=${1:?usage: bash fuzz/make-seeds.sh <output folder> [package.oxt...]}
shift
mkdir -p "$out"/{spell,hyphen,package}
python3 - "$out" "$@" <<'PY'
import io, os, re, sys, zipfile

out, packages = sys.argv[1], sys.argv[2:]
AFF_BYTES, HYPH_BYTES, DIC_WORDS, CHECK_WORDS = 32768, 16384, 300, 6

def cut_lines(data, limit):
    return data if len(data) <= limit else data[:data.rfind(b'\n', 0, limit) + 1]

def codec(charset):
    name = charset.strip().lower().replace('microsoft-', '')
    try:
        ''.encode(name)
        return name
    except LookupError:
        return 'latin-1'

def charset_of_affix(aff):
    m = re.search(rb'^SET\s+(\S+)', aff, re.M)
    return codec(m.group(1).decode('ascii', 'replace')) if m else 'latin-1'

def small_word_list(dic):
    lines = dic.split(b'\n')[1:DIC_WORDS + 1]
    lines = [l for l in lines if l.strip()]
    return b'%d\n' % len(lines) + b'\n'.join(lines) + b'\n', lines

def check_words(lines, charset):
    words = []
    for line in lines[::max(1, len(lines) // CHECK_WORDS)][:CHECK_WORDS]:
        word = line.split(b'/')[0].split(b'\t')[0].split(b' ')[0].decode(charset, 'replace')
        words.append(word)
        if len(word) > 2:                      # a near miss, for the suggestions
            words.append(word[1] + word[0] + word[2:])
    return '\n'.join(words).encode('utf-8')

def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)

def real_files(folder, pattern):
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        path = os.path.join(folder, name)
        if re.fullmatch(pattern, name) and not os.path.islink(path):
            yield name, path

count = {'spell': 0, 'hyphen': 0, 'package': 0}
for name, aff_path in real_files('/usr/share/hunspell', r'.*\.aff'):
    dic_path = aff_path[:-4] + '.dic'
    if not os.path.exists(dic_path):
        continue
    aff = cut_lines(open(aff_path, 'rb').read(), AFF_BYTES)
    dic, lines = small_word_list(open(dic_path, 'rb').read(1 << 20))
    words = check_words(lines, charset_of_affix(aff))
    write(f'{out}/spell/{name[:-4]}.txt', b'@@ aff\n' + aff + b'\n@@ dic\n' + dic + b'\n@@ words\n' + words + b'\n')
    count['spell'] += 1

for name, path in real_files('/usr/share/hyphen', r'hyph_.*\.dic'):
    patterns = cut_lines(open(path, 'rb').read(), HYPH_BYTES)
    charset = codec(patterns.split(b'\n')[0].decode('ascii', 'replace'))
    words = 'hyphenation\nSchiffahrt\nUnterführung\nпереносы\nelválasztás'.encode('utf-8')
    write(f'{out}/hyphen/{name[:-4]}.txt', b'@@ patterns\n' + patterns + b'\n@@ words\n' + words + b'\n')
    count['hyphen'] += 1

def zip_bytes(entries, method):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, 'w', method) as z:
        for entry, data in entries:
            z.writestr(zipfile.ZipInfo(entry, date_time=(2020, 1, 1, 0, 0, 0)), data, compress_type=method)
    return buf.getvalue()

# A package keeps its XML whole; its dictionary data is cut like the files above.
for package in packages:
    if not os.path.isfile(package):
        continue
    entries = []
    with zipfile.ZipFile(package) as z:
        for info in z.infolist():
            data = z.read(info)
            if info.filename.endswith('.dic') and os.path.basename(info.filename).startswith('hyph_'):
                data = cut_lines(data, HYPH_BYTES)
            elif info.filename.endswith('.dic'):
                data = small_word_list(data)[0]
            elif info.filename.endswith('.aff'):
                data = cut_lines(data, AFF_BYTES)
            entries.append((info.filename, data))
    base = os.path.splitext(os.path.basename(package))[0]
    write(f'{out}/package/{base}-entries.txt',
          b''.join(b'@@ ' + e.encode('utf-8') + b'\n' + d + b'\n' for e, d in entries))
    write(f'{out}/package/{base}-stored.oxt', zip_bytes(entries, zipfile.ZIP_STORED))
    write(f'{out}/package/{base}-deflated.oxt', zip_bytes(entries, zipfile.ZIP_DEFLATED))
    count['package'] += 3

print('Seeds in %s: %s' % (out, ', '.join('%d %s' % (n, h) for h, n in count.items())))
PY
