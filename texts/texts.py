#!/usr/bin/env python3
"""Korvanta's texts from the catalogue in this folder, for each program that shows them.

korvanta.pot holds every text in Dutch, the program's own language, under its id (msgctxt);
<language>.po pairs each with its translation, for each language in LINGUAS. The build makes
what each front-end needs from them:

  texts.py cpp DIR [PREFIX...]
                             DIR/TextIds.h (one id per text) and DIR/TextCatalogue.inc (every
                             language's texts, compiled into the core), the texts whose ids begin
                             with a PREFIX left empty (those of programs a build does not have)
  texts.py page IN OUT       a page with each {{Id}} replaced by its Dutch text, HTML-escaped,
                             the letter after a caption's "&" underlined; {{Id@xx}} is language xx;
                             each data-text and data-name must name an id too
  texts.py desktop IN OUT    a desktop entry with each "Key=%{Id}" line given in English (the
                             entry's default) and as "Key[xx]=" in every other language
  texts.py metainfo IN OUT   AppStream metainfo with each "<tag>%{Id}</tag>" line given in
                             English and as <tag xml:lang="xx"> in every other language;
                             <tag xml:lang="*"> gives only the other languages
  texts.py check             fails unless each translation has exactly the Dutch texts, each
                             translated, with the same placeholders and Alt-key marks
  texts.py forms FILE...     fails unless each text of these Qt forms (.ui) and dialog templates
                             (.rc) is an id, or marked in a form as one for every language

The C++ files are written only when they change, so that an unchanged catalogue recompiles nothing.
"""

import html
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = "nl"
DEFAULT = "en"  # the language of everyone whose language Korvanta does not speak


class Entry:
    def __init__(self):
        self.context = None
        self.msgid = None
        self.msgstr = None
        self.flags = set()
        self.line = 0


def unquote(text, path, number):
    if not (len(text) >= 2 and text[0] == '"' and text[-1] == '"'):
        sys.exit(f"{path}:{number}: a string must be quoted: {text}")
    body, out, at = text[1:-1], [], 0
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while at < len(body):
        if body[at] == "\\":
            if at + 1 >= len(body) or body[at + 1] not in escapes:
                sys.exit(f"{path}:{number}: unknown escape in {text}")
            out.append(escapes[body[at + 1]])
            at += 2
        else:
            out.append(body[at])
            at += 1
    return "".join(out)


def read_po(path):
    """The entries of a .po or .pot file, the header left out."""
    entries, entry, field = [], Entry(), None

    def finish():
        nonlocal entry
        if entry.msgid is not None and entry.msgid != "":
            entries.append(entry)
        entry = Entry()

    with open(path, encoding="utf-8") as file:
        for number, raw in enumerate(file, 1):
            line = raw.rstrip("\n")
            if not line.strip():
                # Entries are separated by blank lines; an obsolete one (#~) is all comment.
                finish()
                continue
            if line.startswith("#,"):
                entry.flags.update(flag.strip() for flag in line[2:].split(","))
                continue
            if line.startswith("#"):
                continue
            keyword, _, rest = line.partition(" ")
            if keyword in ("msgctxt", "msgid", "msgstr"):
                if keyword == "msgctxt" and entry.msgid is not None:
                    finish()
                field = keyword
                setattr(entry, {"msgctxt": "context"}.get(keyword, keyword), unquote(rest.strip(), path, number))
                entry.line = entry.line or number
            elif line.startswith('"') and field:
                attribute = {"msgctxt": "context"}.get(field, field)
                setattr(entry, attribute, getattr(entry, attribute) + unquote(line.strip(), path, number))
            else:
                sys.exit(f"{path}:{number}: cannot read: {line}")
    if entry.msgid is not None:
        finish()
    return entries


def obsolete_lines(path):
    """The lines where a text that msgmerge found gone is kept, commented out (#~)."""
    with open(path, encoding="utf-8") as file:
        return [number for number, line in enumerate(file, 1) if line.startswith("#~ msgid")]


def languages():
    with open(os.path.join(HERE, "LINGUAS"), encoding="utf-8") as file:
        translations = [word for line in file for word in line.split("#")[0].split()]
    if DEFAULT not in translations:
        sys.exit(f"LINGUAS must list {DEFAULT}, the language of every user that Korvanta has no texts for")
    return [SOURCE] + translations


def catalogue():
    """The ids in the catalogue's order, and per language a dictionary of id to text."""
    source = read_po(os.path.join(HERE, "korvanta.pot"))
    ids = [entry.context for entry in source]
    dutch = {entry.context: entry.msgid for entry in source}
    texts = {SOURCE: dutch}
    for language in languages()[1:]:
        translated = {}
        for entry in read_po(os.path.join(HERE, language + ".po")):
            if entry.context in dutch and entry.msgid == dutch[entry.context] and entry.msgstr \
                    and "fuzzy" not in entry.flags:
                translated[entry.context] = entry.msgstr
        # A text not yet translated shows in Dutch; the check (ctest texts_complete) fails on it.
        texts[language] = {id: translated.get(id, dutch[id]) for id in ids}
    return ids, texts


def write(path, content):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(content)


def write_if_changed(path, content):
    try:
        with open(path, encoding="utf-8") as file:
            if file.read() == content:
                return
    except FileNotFoundError:
        pass
    write(path, content)


def cpp_literal(text):
    out = ['"']
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char == '"' or char == "\\":
            out.append("\\" + char)
        elif char == "\n":
            out.append("\\n")
        elif 32 <= byte < 127:
            out.append(char)
        else:
            out.append(f"\\{byte:03o}")  # octal: never runs into a following digit or letter
    out.append('"')
    return "".join(out)


def make_cpp(directory, left_out):
    ids, texts = catalogue()
    for table in texts.values():
        for id in ids:
            if id.startswith(tuple(left_out)):
                table[id] = ""
    if any(not re.fullmatch(r"[A-Z][A-Za-z0-9]*", id) for id in ids):
        sys.exit("an id is a name in CamelCase: " + ", ".join(id for id in ids if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", id)))
    made = "// Made by texts/texts.py from texts/korvanta.pot and texts/*.po; edit those instead.\n"
    header = made + "#pragma once\n\n#include <cstddef>\n\nnamespace korvanta {\n\n"
    header += "enum class TTextId {\n" + "".join(f"  {id},\n" for id in ids) + "};\n\n"
    header += f"inline constexpr std::size_t TextCount = {len(ids)};\n"
    header += f"inline constexpr std::size_t LanguageCount = {len(texts)};\n\n}} // namespace korvanta\n"
    body = made + "constexpr std::array<std::string_view, LanguageCount> Codes{"
    body += ", ".join(cpp_literal(language) for language in texts) + "};\n\n"
    body += "constexpr std::array<std::string_view, TextCount> Ids{\n"
    body += "".join(f"    {cpp_literal(id)},\n" for id in ids) + "};\n\n"
    body += "constexpr std::array<std::array<const char*, TextCount>, LanguageCount> Texts{{\n"
    for language, table in texts.items():
        body += f"    // {language}\n    {{{{\n" + "".join(f"        {cpp_literal(table[id])},\n" for id in ids) + "    }},\n"
    body += "}};\n"
    write_if_changed(os.path.join(directory, "TextIds.h"), header)
    write_if_changed(os.path.join(directory, "TextCatalogue.inc"), body)


def text_of(texts, id, language, where):
    if id not in texts[language]:
        sys.exit(f"{where}: no text {id}")
    return texts[language][id]


def make_page(source, target):
    _, texts = catalogue()

    def page_text(match):
        language = match.group(2) or SOURCE
        if language not in texts:
            sys.exit(f"{source}: no language {language}")
        text = text_of(texts, match.group(1), language, source)
        # A caption's "&" marks its access key, shown underlined; "&&" is an "&" itself.
        parts = re.split(r"(&&|&.)", text)
        return "".join("&amp;" if part == "&&" else
                       f"<u>{html.escape(part[1])}</u>" if part.startswith("&") else
                       html.escape(part) for part in parts)

    with open(source, encoding="utf-8") as file:
        page = file.read()
    # The script asks the core for these ids' texts in another language.
    for id in re.findall(r'data-(?:text|name)="([^"]*)"', page):
        text_of(texts, id, SOURCE, source)
    write(target, re.sub(r"\{\{([A-Za-z0-9]+)(?:@([a-z]+))?\}\}", page_text, page))


def make_localized(source, target, localize):
    _, texts = catalogue()
    lines = []
    with open(source, encoding="utf-8") as file:
        for line in file:
            match = re.search(r"%\{([A-Za-z0-9]+)\}", line)
            if not match:
                lines.append(line)
                continue
            for language in [DEFAULT] + [l for l in texts if l != DEFAULT]:
                shown = localize(line, None if language == DEFAULT else language)
                if shown is not None:
                    lines.append(shown.replace(match.group(0), text_of(texts, match.group(1), language, source)))
    write(target, "".join(lines))


def desktop_line(line, language):
    return line if language is None else re.sub(r"^([A-Za-z0-9-]+)=", rf"\1[{language}]=", line)


def metainfo_line(line, language):
    every = re.search(r'^(\s*<[a-z]+) xml:lang="\*"', line)
    if every:
        return None if language is None else line.replace('xml:lang="*"', f'xml:lang="{language}"')
    if language is None:
        return line
    return re.sub(r"^(\s*<[a-z]+)>", rf'\1 xml:lang="{language}">', line)


def check():
    source = read_po(os.path.join(HERE, "korvanta.pot"))
    problems = []
    seen = set()
    for entry in source:
        if entry.context is None:
            problems.append(f"korvanta.pot:{entry.line}: a text without an id (msgctxt)")
        elif entry.context in seen:
            problems.append(f"korvanta.pot:{entry.line}: the id {entry.context} twice")
        seen.add(entry.context)
    dutch = {entry.context: entry for entry in source}

    def marks(text):
        return (sorted(re.findall(r"%[1-9]", text)), len(re.findall(r"&[^&]", text.replace("&&", ""))))

    for language in languages()[1:]:
        name = language + ".po"
        path = os.path.join(HERE, name)
        if not os.path.exists(path):
            problems.append(f"{name}: missing, though LINGUAS lists {language}")
            continue
        found = {}
        for number in obsolete_lines(path):
            problems.append(f"{name}:{number}: a text no longer in korvanta.pot (update_texts drops it)")
        for entry in read_po(path):
            where = f"{name}:{entry.line}"
            if entry.context not in dutch:
                problems.append(f"{where}: {entry.context} is no longer a text (update_texts drops it)")
                continue
            if entry.context in found:
                problems.append(f"{where}: {entry.context} twice")
            found[entry.context] = entry
            if entry.msgid != dutch[entry.context].msgid:
                problems.append(f"{where}: {entry.context} translates an older Dutch text (update_texts marks it for review)")
            elif not entry.msgstr or "fuzzy" in entry.flags:
                problems.append(f"{where}: {entry.context} has no finished translation")
            elif marks(entry.msgstr) != marks(entry.msgid):
                (placeholders, keys), (dutch_placeholders, dutch_keys) = marks(entry.msgstr), marks(entry.msgid)
                problems.append(f"{where}: {entry.context} has the placeholders "
                                f"{' '.join(placeholders) or 'none'} and {keys} Alt-key marks where the Dutch "
                                f"has {' '.join(dutch_placeholders) or 'none'} and {dutch_keys}")
        for id in dutch:
            if id not in found:
                problems.append(f"{name}: no translation of {id}")
    if problems:
        sys.exit("\n".join(problems))
    print(f"every text in {', '.join(languages()[1:])}, with the Dutch placeholders")


def check_forms(paths):
    """Each text of the Qt forms (.ui) and the dialog templates (.rc) names an id of the catalogue,
    or is one that the forms mark as the same in every language (notr="true"), so that no
    form holds a text of its own."""
    ids = set(catalogue()[0])
    fixed, problems = {""}, []
    forms = [path for path in paths if path.endswith(".ui")]
    for path in forms:
        with open(path, encoding="utf-8") as file:
            fixed.update(html.unescape(text) for text in re.findall(r'<string notr="true">([^<]*)</string>', file.read()))
    for path in paths:
        if path.endswith(".ui"):
            with open(path, encoding="utf-8") as file:
                texts = [html.unescape(text) for text in re.findall(r"<string(?: [^>]*)?>([^<]*)</string>",
                                                                    file.read().replace('<string notr="true">', '<notr>'))]
            texts = [text for text in texts if text not in ids]
        else:
            with open(path, encoding="cp1252") as file:
                statements = re.findall(r'^\s*(?:[LRC]TEXT|(?:DEF)?PUSHBUTTON|GROUPBOX|CONTROL|CAPTION)\s+"([^"]*)"',
                                        file.read(), re.M)
            # The resource compiler reads octal escapes in the script's code page.
            texts = [re.sub(r"\\([0-7]{3})", lambda m: bytes([int(m.group(1), 8)]).decode("cp1252"), text)
                     for text in statements]
            texts = [text for text in texts if text not in ids and text not in fixed]
        problems += [f"{path}: \"{text}\" is no text of the catalogue" for text in texts]
    if problems:
        sys.exit("\n".join(problems))
    print(f"every text of {len(paths)} forms comes from the catalogue")


def main(arguments):
    commands = {
        "cpp": (None, lambda a: make_cpp(a[0], a[1:]) if a else sys.exit(__doc__)),
        "page": (2, lambda a: make_page(a[0], a[1])),
        "desktop": (2, lambda a: make_localized(a[0], a[1], desktop_line)),
        "metainfo": (2, lambda a: make_localized(a[0], a[1], metainfo_line)),
        "check": (0, lambda a: check()),
        "forms": (None, check_forms),
    }
    if not arguments or arguments[0] not in commands or \
            commands[arguments[0]][0] not in (None, len(arguments) - 1):
        sys.exit(__doc__)
    commands[arguments[0]][1](arguments[1:])


if __name__ == "__main__":
    main(sys.argv[1:])
