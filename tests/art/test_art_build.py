"""The picture build as an artist meets it: a source tree in a temporary folder, built, changed, built again."""
import os
import struct
import subprocess
import sys
import tempfile
import textwrap
import unittest

BUILD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art", "build.py")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


class ArtBuildTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = self.tmp.name
        self.art, self.assets, self.out = (os.path.join(root, d) for d in ("art", "assets", "out"))
        self.write("art/palette.txt", "# colours\noutline #3d2b1f\nteal #72c7bd\n")
        self.write("assets/catalogue/screen.txt", "# name width height\nDoor.png 80 120\nMark.png 40 40\n")
        self.write("art/kit/shapes.svg", """
            <svg xmlns="http://www.w3.org/2000/svg">
              <symbol id="dot" viewBox="0 0 10 10"><circle cx="5" cy="5" r="4" fill="$outline"/></symbol>
            </svg>""")
        self.write("art/templates/door.svg", """
            <svg xmlns="http://www.w3.org/2000/svg" width="{{w}}" height="{{h}}">
              <rect x="2" y="2" width="{{w - 4}}" height="{{h - 4}}" fill="$teal"/>
              <use href="kit:shapes#dot" x="{{w - 14}}" y="{{h / 2}}" width="10" height="10"/>
            </svg>""")
        self.write("art/pictures/screen/Door.svg", '<hm-template src="door" w="80" h="120"/>')
        self.write("art/pictures/screen/Mark.svg",
                   '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><use href="kit:shapes#dot" width="40" height="40"/></svg>')
        # A skeleton with two regions, one of them shown at two sizes.
        self.write("assets/Pal.json", """
            {"bones": [{"name": "root"}], "slots": [{"name": "A", "bone": "root", "attachment": "head"},
             {"name": "B", "bone": "root", "attachment": "body"}],
             "skins": {"default": {"A": {"head": {"width": 50, "height": 40}},
                                   "B": {"body": {"width": 30, "height": 90}, "body2": {"path": "head", "width": 60, "height": 44}}}}}""")
        self.write("art/characters/pal/head.svg",
                   '<svg xmlns="http://www.w3.org/2000/svg" width="30" height="22" viewBox="0 0 30 22"><rect width="30" height="22" fill="$teal"/></svg>')
        self.write("art/characters/pal/body.svg",
                   '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="30" viewBox="0 0 10 30"><rect width="10" height="30" fill="$outline"/></svg>')
        self.write("art/skeletons/Pal.txt", "# region part\nhead pal/head.svg\nbody pal/body.svg\n")

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, relative, text):
        path = os.path.join(self.tmp.name, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text).strip() + "\n")

    def build(self):
        return subprocess.run([sys.executable, BUILD, self.out, "--art", self.art, "--assets", self.assets, "--jobs", "2"],
                              capture_output=True, text=True)

    def test_pictures_templates_and_atlases_are_built_at_their_sizes(self):
        run = self.build()
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(png_size(os.path.join(self.out, "Door.png")), (80, 120))
        self.assertEqual(png_size(os.path.join(self.out, "Mark.png")), (40, 40))
        page_w, page_h = png_size(os.path.join(self.out, "Pal.png"))
        with open(os.path.join(self.out, "Pal.atlas"), encoding="utf-8") as f:
            atlas = f.read().split("\n")
        self.assertEqual(atlas[0], "Pal.png")
        self.assertIn(f"size: {page_w},{page_h}", atlas)
        regions = {}
        for i, line in enumerate(atlas):
            if line in ("head", "body"):
                x, y = (int(v) for v in atlas[i + 2].split(":")[1].split(","))
                w, h = (int(v) for v in atlas[i + 3].split(":")[1].split(","))
                regions[line] = (x, y, w, h)
        # Each region at the largest attachment that shows it, inside the page, apart from the others.
        self.assertEqual(regions["head"][2:], (60, 44))
        self.assertEqual(regions["body"][2:], (30, 90))
        for x, y, w, h in regions.values():
            self.assertTrue(x >= 0 and y >= 0 and x + w <= page_w and y + h <= page_h)
        (ax, ay, aw, ah), (bx, by, bw, bh) = regions.values()
        self.assertTrue(ax + aw <= bx or bx + bw <= ax or ay + ah <= by or by + bh <= ay)

    def test_a_picture_drawn_at_another_size_than_its_catalogue_fails_the_build_naming_it(self):
        self.write("art/pictures/screen/Door.svg", '<hm-template src="door" w="81" h="120"/>')
        run = self.build()
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("Door.svg: drawn 81x120 but the catalogue gives Door.png 80x120", run.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.out, "Door.png")))

    def test_unknown_colours_kit_pieces_and_regions_are_named(self):
        cases = [
            ("art/pictures/screen/Mark.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" fill="$pink"/>',
             "unknown colour $pink"),
            ("art/pictures/screen/Mark.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><use href="kit:shapes#star"/></svg>',
             "art/kit/shapes.svg has no id 'star'"),
            ("art/skeletons/Pal.txt", "legs pal/body.svg\n", "assets/Pal.json shows no region 'legs'"),
        ]
        for path, text, message in cases:
            with self.subTest(message=message):
                self.tearDown()
                self.setUp()
                self.write(path, text)
                run = self.build()
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(message, run.stderr)

    def test_a_second_build_renders_only_what_changed_and_drops_what_was_removed(self):
        self.assertEqual(self.build().returncode, 0)
        again = self.build()
        self.assertIn("art: 0 rendered", again.stdout)
        # Another door: only the door is drawn again.
        self.write("art/pictures/screen/Door.svg", '<hm-template src="door" w="80" h="120" knob="1"/>')
        self.write("art/templates/door.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="{{w}}" height="{{h}}"/>')
        changed = self.build()
        self.assertIn("art: 1 rendered", changed.stdout)
        os.unlink(os.path.join(self.art, "pictures", "screen", "Mark.svg"))
        self.assertEqual(self.build().returncode, 0)
        self.assertFalse(os.path.exists(os.path.join(self.out, "Mark.png")))
        self.assertTrue(os.path.exists(os.path.join(self.out, "Door.png")))


if __name__ == "__main__":
    unittest.main()
