"""Reads an HTML report and prints what the report test checks, one item a line with its
fields split by tabs: "title", "problem" for an element that runs or loads something, a link
that leaves the document or elements that do not nest, "index" for each link of the index,
and "row" for each row of the listing (class, id, then the text of each cell, with
backslash, tab and line feed written as \\, \t and \n)."""
import sys
from html.parser import HTMLParser

VOID = {"meta", "br", "hr", "img", "input", "link", "col", "wbr"}
ACTIVE = {"script", "iframe", "object", "embed", "img", "link", "base", "form", "audio", "video"}


class Report(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.rows = []
        self.index = []
        self.problems = []
        self.cell = None
        self.title = ""
        self.in_title = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag in ACTIVE:
            self.problems.append("element " + tag)
        for name, value in attrs.items():
            if name.startswith("on") or name in ("src", "srcset", "action"):
                self.problems.append("attribute " + name)
            if name == "href" and not (value or "").startswith("#"):
                self.problems.append("link " + str(value))
        if tag == "a" and "ol" in self.open:
            self.index.append(attrs.get("href", ""))
        if tag == "tr" and "tbody" in self.open:
            self.rows.append({"class": attrs.get("class", ""), "id": attrs.get("id", ""),
                              "cells": []})
        if tag == "td" and self.rows:
            self.cell = ""
        if tag == "title":
            self.in_title = True
        if tag not in VOID:
            self.open.append(tag)

    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag:
            self.problems.append("unbalanced </" + tag + ">")
            return
        self.open.pop()
        if tag == "td" and self.cell is not None:
            self.rows[-1]["cells"].append(self.cell)
            self.cell = None
        if tag == "title":
            self.in_title = False

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        if self.in_title:
            self.title += data


def main():
    with open(sys.argv[1], "rb") as f:
        raw = f.read()
    report = Report()
    report.feed(raw.decode("utf-8"))
    report.close()
    if report.open:
        report.problems.append("left open: " + " ".join(report.open))
    out = ["title\t" + escape(report.title)]
    out += ["problem\t" + problem for problem in report.problems]
    out += ["index\t" + target for target in report.index]
    for row in report.rows:
        out.append("\t".join(["row", row["class"], row["id"]] + [escape(c) for c in row["cells"]]))
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


main()
