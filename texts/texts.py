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
        self.plural = None    # msgid_plural: the Dutch text for counts other than one
        self.msgstr = None    # the translation; for a text with plural forms, msgstr[0]
        self.forms = {}       # msgstr[n] by n
        self.flags = set()
        self.line = 0

    def translations(self):
        """The translation's forms in order: one for a plain text, msgstr[0..] for a plural one."""
        if self.plural is None:
            return [self.msgstr] if self.msgstr is not None else []
        return [self.forms[n] for n in sorted(self.forms)]


class PoError(Exception):
    """A fault in a .po file, reported as FILE:LINE: message."""

    def __init__(self, path, number, message):
        super().__init__(f"{os.path.basename(path)}:{number}: {message}")


def unquote(text, path, number):
    if not (len(text) >= 2 and text[0] == '"' and text[-1] == '"'):
        raise PoError(path, number, f"a string must be quoted: {text}")
    body, out, at = text[1:-1], [], 0
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while at < len(body):
        if body[at] == "\\":
            if at + 1 >= len(body) or body[at + 1] not in escapes:
                raise PoError(path, number, f"unknown escape in {text}")
            out.append(escapes[body[at + 1]])
            at += 2
        elif body[at] == '"':
            raise PoError(path, number, f"a quote inside a string must be escaped: {text}")
        else:
            out.append(body[at])
            at += 1
    return "".join(out)


def po_lines(path):
    """The file's lines, numbered from 1; a file that is not UTF-8 is a fault at its first bad line."""
    with open(path, "rb") as file:
        data = file.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        number = data[:error.start].count(b"\n") + 1
        raise PoError(path, number, f"not UTF-8 (byte 0x{data[error.start]:02x}); "
                                    "the catalogue is written in UTF-8") from None
    return list(enumerate(text.split("\n"), 1))


KEYWORD = re.compile(r"(msgctxt|msgid_plural|msgid|msgstr(?:\[(\d+)\])?)\s+(.*)$")


def read_po_with_header(path):
    """The header's fields and the entries of a .po or .pot file, read as msgfmt reads them: an
    entry ends where the next one's comments or keywords begin, blank line or not, and its
    comments (#, flags among them) belong to the entry that follows them."""
    entries, header = [], {}
    entry, field, form = Entry(), None, None

    def finish():
        nonlocal entry, field
        if entry.msgid is None:
            return
        if entry.msgstr is None and not entry.forms:
            raise PoError(path, entry.line, f"msgid without msgstr")
        if entry.plural is None and entry.forms:
            raise PoError(path, entry.line, "msgstr[n] without msgid_plural")
        if entry.plural is not None and entry.msgstr is not None:
            raise PoError(path, entry.line, "a text with msgid_plural takes msgstr[0], msgstr[1], ...")
        if entry.plural is not None and sorted(entry.forms) != list(range(len(entry.forms))):
            raise PoError(path, entry.line, "the msgstr[n] are not numbered 0, 1, ...")
        if entry.msgid == "" and entry.context is None:
            for line in (entry.msgstr or "").split("\n"):
                name, colon, value = line.partition(":")
                if colon:
                    header[name.strip()] = value.strip()
        else:
            entries.append(entry)
        entry, field = Entry(), None

    for number, line in po_lines(path):
        stripped = line.strip()
        if not stripped:
            field = None
            continue
        complete = entry.msgstr is not None or bool(entry.forms)
        if stripped.startswith("#"):
            # Comments open the next entry; an obsolete one (#~) is all comment.
            if complete:
                finish()
            field = None
            if stripped.startswith("#,"):
                entry.flags.update(flag.strip() for flag in stripped[2:].split(",") if flag.strip())
            continue
        if stripped.startswith('"'):
            if field is None:
                raise PoError(path, number, f"a string outside any msgctxt, msgid or msgstr: {stripped}")
            value = unquote(stripped, path, number)
            if field == "msgstr[]":
                entry.forms[form] += value
            else:
                setattr(entry, field, getattr(entry, field) + value)
            continue
        match = KEYWORD.match(stripped)
        if not match:
            raise PoError(path, number, f"cannot read: {stripped}")
        keyword, index, rest = match.groups()
        value = unquote(rest.strip(), path, number)
        if keyword in ("msgctxt", "msgid") and complete:
            finish()
        if keyword == "msgctxt":
            if entry.msgid is not None or entry.context is not None:
                raise PoError(path, number, "msgctxt after the msgid it should precede")
            entry.context, field = value, "context"
        elif keyword == "msgid":
            if entry.msgid is not None:
                raise PoError(path, number, "a second msgid without msgstr")
            entry.msgid, field = value, "msgid"
        elif keyword == "msgid_plural":
            if entry.msgid is None or entry.plural is not None or complete:
                raise PoError(path, number, "msgid_plural belongs right after a msgid")
            entry.plural, field = value, "plural"
        elif index is None:
            if entry.msgid is None or entry.msgstr is not None:
                raise PoError(path, number, "msgstr without its msgid")
            entry.msgstr, field = value, "msgstr"
        else:
            if entry.msgid is None or int(index) in entry.forms:
                raise PoError(path, number, f"msgstr[{index}] without its msgid, or twice")
            form = int(index)
            entry.forms[form], field = value, "msgstr[]"
        entry.line = entry.line or number
    finish()
    return header, entries


def read_po(path):
    """The entries of a .po or .pot file, the header left out."""
    return read_po_with_header(path)[1]


def plural_rule(path):
    """The number of plural forms and the rule choosing one (C syntax, over n) that the file's
    Plural-Forms header gives; the rule of Dutch, English and German where it gives none."""
    header = read_po_with_header(path)[0]
    field = header.get("Plural-Forms")
    if field is None:
        return 2, "n != 1"
    match = re.fullmatch(r"\s*nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*(.+?)\s*;?\s*", field)
    # The rule is compiled into the core: only gettext's grammar (n, numbers, C's operators).
    if not match or not re.fullmatch(r"[n0-9\s()!=<>&|?:%+*/-]+", match.group(2)):
        raise PoError(path, 1, f"Plural-Forms is not nplurals=N; plural=EXPRESSION; as gettext reads it: {field}")
    return int(match.group(1)), match.group(2)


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


def po_path(language):
    return os.path.join(HERE, "korvanta.pot" if language == SOURCE else language + ".po")


def dutch_forms(entry):
    return [entry.msgid] if entry.plural is None else [entry.msgid, entry.plural]


def marks(text):
    return (sorted(re.findall(r"%[1-9]", text)), len(re.findall(r"&[^&]", text.replace("&&", ""))))


def faults(language, entry, dutch, plurals):
    """What keeps a translation from standing for its Dutch text: other placeholders or Alt-key
    marks (a dropped %1 would show a wrong figure), other plural forms than the language has."""
    source = dutch[entry.context]
    if (entry.plural is None) != (source.plural is None):
        return [f"{entry.context} has plural forms where the Dutch has none, or the other way round"]
    if entry.plural is not None and len(entry.forms) != plurals:
        return [f"{entry.context} has {len(entry.forms)} plural forms where Plural-Forms gives {plurals}"]
    found = []
    wanted = marks(dutch_forms(source)[-1])
    for form in entry.translations():
        if form and marks(form) != wanted:
            (placeholders, keys), (dutch_placeholders, dutch_keys) = marks(form), wanted
            found.append(f"{entry.context} has the placeholders "
                         f"{' '.join(placeholders) or 'none'} and {keys} Alt-key marks where the Dutch "
                         f"has {' '.join(dutch_placeholders) or 'none'} and {dutch_keys}")
    return found


def catalogue():
    """The ids in the catalogue's order; per language a dictionary of id to its forms (one for a
    plain text, one per plural form for a text with a count); per language its plural rule. A
    translation whose placeholders differ from the Dutch stops the build here."""
    path = po_path(SOURCE)
    source = read_po(path)
    ids = [entry.context for entry in source]
    dutch = {entry.context: entry for entry in source}
    for entry in source:
        if entry.plural is not None and marks(entry.msgid) != marks(entry.plural):
            raise PoError(path, entry.line, f"{entry.context}: msgid and msgid_plural have other placeholders")
    texts = {SOURCE: {id: dutch_forms(dutch[id]) for id in ids}}
    rules = {SOURCE: plural_rule(path)}
    for language in languages()[1:]:
        path = po_path(language)
        rules[language] = plural_rule(path)
        translated = {}
        for entry in read_po(path):
            if entry.context not in dutch:
                continue
            problems = faults(language, entry, dutch, rules[language][0])
            if problems:
                raise PoError(path, entry.line, "; ".join(problems))
            if entry.msgid == dutch[entry.context].msgid and entry.plural == dutch[entry.context].plural \
                    and all(entry.translations()) and entry.translations() and "fuzzy" not in entry.flags:
                translated[entry.context] = entry.translations()
        # A text not yet translated shows in Dutch; the check (ctest texts_complete) fails on it.
        texts[language] = {id: translated.get(id, texts[SOURCE][id]) for id in ids}
    return ids, texts, rules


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


def cpp_forms(forms):
    """A text's forms as one string_view, a NUL between plural forms."""
    joined = "\0".join(forms)
    return f"std::string_view{{{cpp_literal(joined)}, {len(joined.encode('utf-8'))}}}"


def make_cpp(directory, left_out):
    ids, texts, rules = catalogue()
    for table in texts.values():
        for id in ids:
            if id.startswith(tuple(left_out)):
                table[id] = [""]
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
    # Each language's Plural-Forms: which of a text's forms stands for the count n.
    body += "constexpr std::array<std::size_t (*)(unsigned long long), LanguageCount> PluralRules{\n"
    body += "".join(f"    // {language}: nplurals={rules[language][0]}\n"
                    f"    [](unsigned long long n) -> std::size_t {{ return static_cast<std::size_t>({rules[language][1]}); }},\n"
                    for language in texts)
    body += "};\n\n"
    body += "constexpr std::array<bool, TextCount> HasPlurals{\n"
    body += "".join(f"    {'true' if len(texts[SOURCE][id]) > 1 else 'false'}, // {id}\n" for id in ids) + "};\n\n"
    body += "constexpr std::array<std::array<std::string_view, TextCount>, LanguageCount> Texts{{\n"
    for language, table in texts.items():
        body += f"    // {language}\n    {{{{\n" + "".join(f"        {cpp_forms(table[id])},\n" for id in ids) + "    }},\n"
    body += "}};\n"
    write_if_changed(os.path.join(directory, "TextIds.h"), header)
    write_if_changed(os.path.join(directory, "TextCatalogue.inc"), body)


def text_of(texts, id, language, where):
    if id not in texts[language]:
        sys.exit(f"{where}: no text {id}")
    forms = texts[language][id]
    if len(forms) > 1:
        sys.exit(f"{where}: {id} has plural forms, which only a count chooses from")
    return forms[0]


def make_page(source, target):
    _, texts, _ = catalogue()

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
    _, texts, _ = catalogue()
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
    source = read_po(po_path(SOURCE))
    problems = []
    seen = set()
    for entry in source:
        if entry.context is None:
            problems.append(f"korvanta.pot:{entry.line}: a text without an id (msgctxt)")
        elif entry.context in seen:
            problems.append(f"korvanta.pot:{entry.line}: the id {entry.context} twice")
        elif entry.plural is not None and marks(entry.msgid) != marks(entry.plural):
            problems.append(f"korvanta.pot:{entry.line}: {entry.context}: msgid and msgid_plural have other placeholders")
        seen.add(entry.context)
    dutch = {entry.context: entry for entry in source}

    for language in languages()[1:]:
        name = language + ".po"
        path = po_path(language)
        if not os.path.exists(path):
            problems.append(f"{name}: missing, though LINGUAS lists {language}")
            continue
        plurals = plural_rule(path)[0]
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
            if entry.msgid != dutch[entry.context].msgid or entry.plural != dutch[entry.context].plural:
                problems.append(f"{where}: {entry.context} translates an older Dutch text (update_texts marks it for review)")
            elif not entry.translations() or not all(entry.translations()) or "fuzzy" in entry.flags:
                problems.append(f"{where}: {entry.context} has no finished translation")
            else:
                problems += [f"{where}: {problem}" for problem in faults(language, entry, dutch, plurals)]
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
    try:
        main(sys.argv[1:])
    except PoError as error:
        sys.exit(str(error))
