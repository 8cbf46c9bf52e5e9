#!/usr/bin/env python3
"""Renders the game's pictures and character atlases from the SVG sources in art/.

    art/build.py OUT_DIR [--jobs N] [--only NAME ...]

- art/pictures/**/NAME.svg becomes OUT_DIR/NAME.png. Its width and height must be
  the catalogue's size for NAME.png (assets/catalogue/*.txt), or the build fails.
- art/skeletons/SKELETON.txt maps the regions of assets/SKELETON.json to parts in
  art/characters/; each part is rendered at its attachment's size, the parts are
  packed into OUT_DIR/SKELETON.png and OUT_DIR/SKELETON.atlas is written.

Before rendering, every SVG is expanded: "$name" colours from art/palette.txt,
<use href="kit:FILE#ID"/> pieces from art/kit/FILE.svg copied in (rsvg-convert will
not load them from another folder), and a root <hm-template src="T" k="v"/> replaced
by art/templates/T.svg with {{expressions}} of its parameters filled in. Only what
changed is rendered again (a hash of the expanded SVG is kept per output).
"""

import argparse
import ast
import concurrent.futures
import copy
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ART = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(ART)
ASSETS = os.path.join(ROOT, "assets")
SVG_NS = "http://www.w3.org/2000/svg"
XLINK_NS = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG_NS)
ET.register_namespace("xlink", XLINK_NS)
MANIFEST = ".art-manifest.json"
PAD = 2  # transparent pixels around each part on an atlas page


class ArtError(Exception):
    pass


# --- sources -----------------------------------------------------------------

def read_palette_file():
    """Lines 'name value' (value #rrggbb or any SVG colour); lines starting with # are comments."""
    colours = {}
    with open(os.path.join(ART, "palette.txt"), encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            name, _, value = line.partition(" ")
            value = value.strip()
            if not value:
                raise ArtError(f"art/palette.txt:{number}: expected 'name colour'")
            colours[name] = value
    return colours


def read_catalogue():
    sizes = {}
    folder = os.path.join(ASSETS, "catalogue")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for raw in f:
                line = raw.strip()
                if not line or line.startswith("#"):
                    continue
                parts = line.rsplit(None, 2)
                if len(parts) == 3:
                    try:
                        sizes[parts[0]] = (float(parts[1]), float(parts[2]))
                    except ValueError:
                        pass
    return sizes


def find_sources(folder, suffix):
    found = {}
    base = os.path.join(ART, folder)
    for dirpath, _, files in os.walk(base):
        for f in files:
            if f.endswith(suffix):
                stem = f[: -len(suffix)]
                path = os.path.join(dirpath, f)
                if stem in found:
                    raise ArtError(f"two sources for {stem}: {rel(found[stem])} and {rel(path)}")
                found[stem] = path
    return found


def rel(path):
    return os.path.relpath(path, os.path.dirname(ART))


# --- expanding one SVG ---------------------------------------------------------

_ALLOWED = (ast.Expression, ast.BinOp, ast.UnaryOp, ast.Constant, ast.Name, ast.Load, ast.Add,
            ast.Sub, ast.Mult, ast.Div, ast.FloorDiv, ast.Mod, ast.Pow, ast.USub, ast.UAdd,
            ast.Call)


def evaluate(expr, names, where):
    """Arithmetic on the template's parameters: + - * / // % **, min, max, round."""
    try:
        tree = ast.parse(expr.strip(), mode="eval")
    except SyntaxError:
        raise ArtError(f"{where}: cannot read {{{{{expr}}}}}")
    functions = {"min": min, "max": max, "round": round, "abs": abs}
    for node in ast.walk(tree):
        if not isinstance(node, _ALLOWED):
            raise ArtError(f"{where}: only arithmetic is allowed in {{{{{expr}}}}}")
        if isinstance(node, ast.Call) and not (isinstance(node.func, ast.Name) and node.func.id in functions):
            raise ArtError(f"{where}: unknown function in {{{{{expr}}}}}")
    def value(n):
        if isinstance(n, ast.Expression):
            return value(n.body)
        if isinstance(n, ast.Constant):
            return n.value
        if isinstance(n, ast.Name):
            if n.id in names:
                return names[n.id]
            raise ArtError(f"{where}: unknown name '{n.id}' in {{{{{expr}}}}}")
        if isinstance(n, ast.UnaryOp):
            v = value(n.operand)
            return -v if isinstance(n.op, ast.USub) else v
        if isinstance(n, ast.BinOp):
            a, b = value(n.left), value(n.right)
            ops = {ast.Add: lambda: a + b, ast.Sub: lambda: a - b, ast.Mult: lambda: a * b,
                   ast.Div: lambda: a / b, ast.FloorDiv: lambda: a // b, ast.Mod: lambda: a % b,
                   ast.Pow: lambda: a ** b}
            return ops[type(n.op)]()
        if isinstance(n, ast.Call):
            return functions[n.func.id](*[value(x) for x in n.args])
        raise ArtError(f"{where}: cannot read {{{{{expr}}}}}")
    result = value(tree)
    if isinstance(result, float):
        result = round(result, 3)
        if result == int(result):
            result = int(result)
    return str(result)


def number_or_text(text):
    try:
        v = float(text)
        return int(v) if v == int(v) else v
    except ValueError:
        return text


class Expander:
    def __init__(self, palette):
        self.palette = palette
        self.kit_cache = {}
        self.used_files = set()

    def colours(self, text, where):
        def swap(m):
            name = m.group(1)
            if name not in self.palette:
                raise ArtError(f"{where}: unknown colour ${name} (add it to art/palette.txt)")
            return self.palette[name]
        return re.sub(r"\$([A-Za-z][A-Za-z0-9_-]*)", swap, text)

    def template(self, text, where):
        m = re.match(r"\s*(<\?xml[^>]*\?>\s*)?<hm-template\b([^>]*)/>\s*$", text, re.S)
        if not m:
            return text
        args = dict(re.findall(r'([A-Za-z_][\w-]*)\s*=\s*"([^"]*)"', m.group(2)))
        src = args.pop("src", None)
        if not src:
            raise ArtError(f"{where}: <hm-template> needs src")
        path = os.path.join(ART, "templates", src + ".svg")
        if not os.path.exists(path):
            raise ArtError(f"{where}: no template art/templates/{src}.svg")
        self.used_files.add(path)
        with open(path, encoding="utf-8") as f:
            body = f.read()
        names = {k.replace("-", "_"): number_or_text(v) for k, v in args.items()}
        return re.sub(r"\{\{(.*?)\}\}", lambda e: evaluate(e.group(1), names, f"{where} ({src})"), body)

    def kit_element(self, ref, where):
        file_part, _, ident = ref[len("kit:"):].partition("#")
        if not ident:
            raise ArtError(f"{where}: {ref} names no id (kit:FILE#ID)")
        path = os.path.join(ART, "kit", file_part + ".svg")
        if path not in self.kit_cache:
            if not os.path.exists(path):
                raise ArtError(f"{where}: no kit file art/kit/{file_part}.svg")
            with open(path, encoding="utf-8") as f:
                text = self.colours(f.read(), rel(path))
            try:
                self.kit_cache[path] = ET.fromstring(text)
            except ET.ParseError as e:
                raise ArtError(f"{rel(path)}: {e}")
        self.used_files.add(path)
        for el in self.kit_cache[path].iter():
            if el.get("id") == ident:
                return file_part, ident, el
        raise ArtError(f"{where}: art/kit/{file_part}.svg has no id '{ident}'")

    def inline_kit(self, root, where):
        href_keys = ("href", f"{{{XLINK_NS}}}href")
        defs = None
        copied = set()
        pending = [root]
        while pending:
            tree = pending.pop()
            for el in list(tree.iter()):
                for key in href_keys:
                    ref = el.get(key)
                    if not ref or not ref.startswith("kit:"):
                        continue
                    file_part, ident, piece = self.kit_element(ref, where)
                    local = "kit-" + re.sub(r"[^\w-]", "-", file_part) + "-" + ident
                    el.set(key, "#" + local)
                    if local in copied:
                        continue
                    copied.add(local)
                    if defs is None:
                        defs = ET.Element(f"{{{SVG_NS}}}defs")
                        root.insert(0, defs)
                    clone = copy.deepcopy(piece)
                    clone.set("id", local)
                    defs.append(clone)
                    pending.append(clone)

    def expand(self, path, size=None):
        """The SVG as rsvg-convert should see it; size=(w, h) sets the rendered size."""
        where = rel(path)
        self.used_files = {path}
        with open(path, encoding="utf-8") as f:
            text = f.read()
        text = self.template(text, where)
        text = self.colours(text, where)
        try:
            root = ET.fromstring(text)
        except ET.ParseError as e:
            raise ArtError(f"{where}: {e}")
        if root.tag != f"{{{SVG_NS}}}svg":
            raise ArtError(f"{where}: the root must be <svg xmlns=\"{SVG_NS}\">")
        self.inline_kit(root, where)
        if size is not None:
            if root.get("viewBox") is None:
                root.set("viewBox", f"0 0 {root.get('width')} {root.get('height')}")
            root.set("width", fmt(size[0]))
            root.set("height", fmt(size[1]))
        return ET.tostring(root, encoding="unicode"), root


def fmt(v):
    return str(int(v)) if float(v) == int(v) else str(v)


def svg_size(root, where):
    try:
        w = float(root.get("width", "").replace("px", ""))
        h = float(root.get("height", "").replace("px", ""))
    except ValueError:
        raise ArtError(f"{where}: width and height must be plain numbers of pixels")
    return w, h


# --- rendering ----------------------------------------------------------------

def render(svg_text, out_path, work):
    fd, tmp = tempfile.mkstemp(suffix=".svg", dir=work)
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        f.write(svg_text)
    try:
        partial = out_path + ".part"
        run = subprocess.run(["rsvg-convert", "-f", "png", "-o", partial, tmp],
                             capture_output=True, text=True, cwd=work)
        if run.returncode != 0:
            raise ArtError(f"rsvg-convert failed for {os.path.basename(out_path)}: {run.stderr.strip()}")
        os.replace(partial, out_path)
    finally:
        os.unlink(tmp)


def digest(*parts):
    h = hashlib.sha256()
    for p in parts:
        h.update(p.encode("utf-8") if isinstance(p, str) else p)
        h.update(b"\0")
    return h.hexdigest()


# --- character atlases ---------------------------------------------------------

def read_skeleton_map(path):
    """Lines 'REGION PART.svg' (PART relative to art/characters); 'scale K' renders at K times."""
    regions, scale = {}, 1.0
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("scale "):
                scale = float(line.split()[1])
                continue
            m = re.match(r'(?:"([^"]+)"|(\S+))\s+(.+\.svg)$', line)
            if not m:
                raise ArtError(f"{rel(path)}:{number}: expected 'REGION part.svg'")
            region = m.group(1) or m.group(2)
            part = os.path.join(ART, "characters", m.group(3).strip())
            if not os.path.exists(part):
                raise ArtError(f"{rel(path)}:{number}: no art/characters/{m.group(3).strip()}")
            regions[region] = part
    return regions, scale


def attachment_sizes(skeleton_json):
    """Region name -> (width, height) of the largest attachment that shows it."""
    with open(skeleton_json, encoding="utf-8") as f:
        data = json.load(f)
    sizes = {}
    skins = data.get("skins", {})
    skin_list = skins.values() if isinstance(skins, dict) else [s.get("attachments", {}) for s in skins]
    for skin in skin_list:
        for slot in skin.values():
            for name, att in slot.items():
                if att.get("type", "region") != "region":
                    continue
                region = att.get("path", att.get("name", name))
                w, h = float(att.get("width", 0)), float(att.get("height", 0))
                old = sizes.get(region, (0, 0))
                sizes[region] = (max(old[0], w), max(old[1], h))
    return sizes


def pack(boxes):
    """Shelf packing: boxes is [(key, w, h)]; returns (page_w, page_h, {key: (x, y)})."""
    order = sorted(boxes, key=lambda b: (-b[2], -b[1], b[0]))
    widest = max((b[1] for b in boxes), default=1) + 2 * PAD
    area = sum((b[1] + 2 * PAD) * (b[2] + 2 * PAD) for b in boxes)
    page_w = 64
    while page_w < widest or page_w * page_w < area:
        page_w *= 2
    while True:
        places, x, y, shelf = {}, 0, 0, 0
        for key, w, h in order:
            bw, bh = w + 2 * PAD, h + 2 * PAD
            if x + bw > page_w:
                x, y, shelf = 0, y + shelf, 0
            places[key] = (x + PAD, y + PAD)
            x += bw
            shelf = max(shelf, bh)
        page_h = y + shelf
        if page_h <= page_w * 2:
            break
        page_w *= 2
    return page_w, max(1, int(page_h)), places


def atlas_text(page_file, page_w, page_h, entries):
    lines = [page_file, f"size: {page_w},{page_h}", "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    for region, x, y, w, h in entries:
        lines += [region, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}",
                  f"  orig: {w}, {h}", "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


# --- the build ----------------------------------------------------------------

class Build:
    def __init__(self, out, jobs):
        self.out = out
        self.jobs = jobs
        self.work = os.path.join(out, ".art-work")
        os.makedirs(self.work, exist_ok=True)
        self.expander = Expander(read_palette_file())
        self.catalogue = read_catalogue()
        self.manifest_path = os.path.join(out, MANIFEST)
        try:
            with open(self.manifest_path, encoding="utf-8") as f:
                self.old = json.load(f)
        except (OSError, ValueError):
            self.old = {}
        self.new = {}
        self.errors = []
        self.rendered = 0

    def up_to_date(self, output, key):
        return self.old.get(output) == key and os.path.exists(os.path.join(self.out, output))

    def pictures(self, only):
        jobs = []
        for stem, path in sorted(find_sources("pictures", ".svg").items()):
            if only and stem not in only:
                continue
            name = stem + ".png"
            try:
                text, root = self.expander.expand(path)
                w, h = svg_size(root, rel(path))
                want = self.catalogue.get(name)
                if want and (abs(want[0] - w) > 1e-6 or abs(want[1] - h) > 1e-6):
                    raise ArtError(f"{rel(path)}: drawn {fmt(w)}x{fmt(h)} but the catalogue gives "
                                   f"{name} {fmt(want[0])}x{fmt(want[1])}")
            except ArtError as e:
                self.errors.append(str(e))
                continue
            key = digest(text)
            self.new[name] = key
            if not self.up_to_date(name, key):
                jobs.append((text, os.path.join(self.out, name)))
        return jobs

    def skeletons(self, only):
        """Renders parts now (they must exist before a page is laid out); returns page jobs."""
        part_jobs, layouts = [], []
        for stem, path in sorted(find_sources("skeletons", ".txt").items()):
            if only and stem not in only:
                continue
            skeleton_json = os.path.join(ASSETS, stem + ".json")
            try:
                if not os.path.exists(skeleton_json):
                    raise ArtError(f"{rel(path)}: no skeleton assets/{stem}.json")
                regions, scale = read_skeleton_map(path)
                sizes = attachment_sizes(skeleton_json)
                boxes, parts = [], []
                folder = os.path.join(self.work, "parts", re.sub(r"[^\w-]", "_", stem))
                os.makedirs(folder, exist_ok=True)
                for index, (region, part) in enumerate(sorted(regions.items())):
                    if region not in sizes:
                        raise ArtError(f"{rel(path)}: assets/{stem}.json shows no region '{region}'")
                    w = max(1, round(sizes[region][0] * scale))
                    h = max(1, round(sizes[region][1] * scale))
                    text, _ = self.expander.expand(part, (w, h))
                    png = os.path.join(folder, f"{index:03d}.png")
                    key = digest(text)
                    if not (os.path.exists(png) and self.old.get("part:" + png) == key):
                        part_jobs.append((text, png))
                    self.new["part:" + png] = key
                    boxes.append((region, w, h))
                    parts.append((region, png, key))
            except ArtError as e:
                self.errors.append(str(e))
                continue
            layouts.append((stem, folder, boxes, parts))
        self.run(part_jobs)

        page_jobs = []
        for stem, folder, boxes, parts in layouts:
            page_w, page_h, places = pack(boxes)
            page_file = stem + ".png"
            images, entries = [], []
            pngs = {region: png for region, png, _ in parts}
            for region, w, h in boxes:
                x, y = places[region]
                png = pngs[region]
                href = os.path.relpath(png, self.work)
                images.append(f'<image href="{xml_attr(href)}" x="{x}" y="{y}" width="{w}" height="{h}"/>')
                entries.append((region, x, y, w, h))
            page_svg = (f'<svg xmlns="{SVG_NS}" width="{page_w}" height="{page_h}">' + "".join(images) + "</svg>")
            atlas = atlas_text(page_file, page_w, page_h, sorted(entries, key=lambda e: (e[2], e[1])))
            key = digest(page_svg, *[p[2] for p in parts])
            self.new[page_file] = key
            self.new[stem + ".atlas"] = digest(atlas)
            if not self.up_to_date(page_file, key):
                page_jobs.append((page_svg, os.path.join(self.out, page_file)))
            if not self.up_to_date(stem + ".atlas", self.new[stem + ".atlas"]):
                with open(os.path.join(self.out, stem + ".atlas"), "w", encoding="utf-8") as f:
                    f.write(atlas)
        return page_jobs

    def run(self, jobs):
        if not jobs:
            return
        with concurrent.futures.ThreadPoolExecutor(max_workers=self.jobs) as pool:
            futures = [pool.submit(render, text, out, self.work) for text, out in jobs]
            for future in futures:
                try:
                    future.result()
                    self.rendered += 1
                except ArtError as e:
                    self.errors.append(str(e))

    def remove_stale(self, only):
        if only:
            self.new = {**self.old, **self.new}
            return
        for output in self.old:
            if output not in self.new:
                path = output[5:] if output.startswith("part:") else os.path.join(self.out, output)
                if os.path.exists(path):
                    os.unlink(path)

    def save(self):
        tmp = self.manifest_path + ".new"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(self.new, f, indent=0, sort_keys=True)
        os.replace(tmp, self.manifest_path)


def xml_attr(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--only", nargs="*", default=[], help="picture or skeleton names (no extension)")
    parser.add_argument("--art", help="the source folder (default: this script's folder)")
    parser.add_argument("--assets", help="the folder with catalogue/ and the skeleton files (default: assets/)")
    args = parser.parse_args()
    global ART, ASSETS
    if args.art:
        ART = os.path.abspath(args.art)
    if args.assets:
        ASSETS = os.path.abspath(args.assets)
    if not shutil.which("rsvg-convert"):
        print("art: rsvg-convert is missing (scripts/setup installs librsvg2-bin)", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    build = Build(os.path.abspath(args.out), args.jobs)
    only = set(args.only)
    try:
        jobs = build.pictures(only)
        build.run(jobs)
        build.run(build.skeletons(only))
    except ArtError as e:
        build.errors.append(str(e))
    if build.errors:
        for e in build.errors:
            print("art: error: " + e, file=sys.stderr)
        return 1
    build.remove_stale(only)
    build.save()
    print(f"art: {build.rendered} rendered, {len([k for k in build.new if not k.startswith('part:')])} outputs up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
