"""Every sound the game plays, by the exact file name the screens use.

A sound is a few layers, each made by one tool and placed at a start time:
  tone()/noise()/sox()  synthesised with sox (`sox -n ... synth ...` plus effects)
  say()                 spoken with espeak-ng
  tune()                a tune from tunes/*.abc, through abc2midi and fluidsynth
then mixed, shaped with the sound's own sox effects and brought to its
group's loudness by build.py. `max` is the longest the file may be (the
moment the screen cuts it or the next step starts), `min` the shortest a
spoken line may be to be said at a child's pace, `loop` marks sounds the
game repeats (they are made to join without a click).

To add a sound: add an entry to the right group below under its exact file
name, build, and listen (`play build/release/assets/NAME.mp3`).
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
# General MIDI instruments for the tunes (timgm6mb-soundfont, 6 MB).
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"

# The narrator: a warm, slow, clear female voice, low enough not to be shrill.
NARRATOR = dict(voice="en-us+f4", speed=128, pitch=58, gap=4)
# A child, a mother, a father and a small animal, for the characters.
CHILD = dict(voice="en-us+f5", speed=150, pitch=90, gap=1)
BOY = dict(voice="en-us+m3", speed=150, pitch=95, gap=1)
GIRL = dict(voice="en-us+f2", speed=150, pitch=92, gap=1)
MOTHER = dict(voice="en-us+f3", speed=145, pitch=60, gap=2)
FATHER = dict(voice="en-us+m1", speed=140, pitch=35, gap=2)
CRITTER = dict(voice="en-us+f5", speed=170, pitch=99, gap=0)

# Softening for every voiced character sound: no harsh top end.
VOICE_FX = ["highpass", "90", "lowpass", "5500"]


# --- layer makers -----------------------------------------------------------

def _f(x):
    return "%g" % x if isinstance(x, (int, float)) else x


def sox(*args, at=0.0):
    return {"kind": "sox", "args": [_f(a) for a in args], "at": at}


def tone(dur, wave, freq, *fx, at=0.0, vol=1.0, attack=0.003, release=None):
    """A synthesised tone with a quick attack and a decay to silence."""
    release = dur * 0.7 if release is None else release
    return sox("synth", dur, wave, freq, "fade", "q", attack, dur, release, *fx, "vol", vol, at=at)


def noise(dur, colour, *fx, at=0.0, vol=1.0, attack=0.003, release=None):
    release = dur * 0.7 if release is None else release
    return sox("synth", dur, colour, "fade", "q", attack, dur, release, *fx, "vol", vol, at=at)


def say(text, who=NARRATOR, *fx, at=0.0, **over):
    p = dict(who)
    p.update(over)
    return {"kind": "say", "text": text, "voice": p["voice"], "speed": p["speed"], "pitch": p["pitch"],
            "gap": p["gap"], "fx": [_f(a) for a in fx], "at": at, "ssml": text.lstrip().startswith("<")}


def tune(file, *fx, channels=2):
    with open(os.path.join(HERE, "tunes", file)) as f:
        abc = f.read()
    return {"kind": "tune", "abc": abc, "fx": [_f(a) for a in fx], "at": 0.0, "channels": channels}


# --- shapes many effects share -------------------------------------------------

def click(at=0.0, freq=2500, vol=1.0, dur=0.025):
    return noise(dur, "whitenoise", "bandpass", freq, "1.2q", at=at, vol=vol, attack=0.001, release=dur * 0.9)


def thump(at=0.0, freq=120, dur=0.18, vol=1.0):
    return tone(dur, "sine", "%g:%g" % (freq * 1.6, freq), at=at, vol=vol, attack=0.002)


def whoosh(dur, low, high, at=0.0, vol=1.0):
    """Air moving past: filtered noise swelling and fading."""
    return sox("synth", dur, "pinknoise", "highpass", low, "lowpass", high,
               "fade", "h", dur * 0.45, dur, dur * 0.55, "vol", vol, at=at)


def chime(notes, step, dur=0.7, at=0.0, vol=0.8, wave="sine"):
    """Bell-like notes in a row (frequencies in Hz)."""
    return [tone(dur, wave, f, at=at + i * step, vol=vol, attack=0.002, release=dur * 0.95) for i, f in enumerate(notes)]


def clink(freqs, dur=0.35, at=0.0, vol=0.7):
    """Glass or china struck lightly: a few pure partials ringing out."""
    return [tone(dur, "sine", f, at=at, vol=vol / (i + 1), attack=0.001, release=dur * 0.97) for i, f in enumerate(freqs)]


def water(dur, centre, width, rate):
    """Running water: band-limited noise with a quick, uneven ripple."""
    return sox("synth", dur, "pinknoise", "synth", dur, "sine", "amod", rate, 30,
               "bandpass", centre, width, "highpass", 200, "vol", 0.8)


def steps(count, every, at=0.0, vol=1.0):
    """Soft footsteps: a low heel thump with a little scuff."""
    out = []
    for i in range(count):
        t = at + i * every
        out.append(thump(at=t, freq=90, dur=0.09, vol=vol))
        out.append(noise(0.06, "brownnoise", "lowpass", 900, at=t + 0.005, vol=0.5 * vol))
    return out


def engine(dur, base, wobble):
    """A small car's engine: a low buzz with its firing ripple."""
    return [sox("synth", dur, "sawtooth", base, "synth", dur, "sine", "amod", wobble, 40,
                "lowpass", 500, "vol", 0.8),
            sox("synth", dur, "brownnoise", "lowpass", 300, "vol", 0.4)]


def chirp(at, f1, f2, dur=0.07, vol=0.35):
    return tone(dur, "sine", "%g:%g" % (f1, f2), at=at, vol=vol, attack=0.01, release=dur * 0.6)


def sing(syllables, pitches, every, who, at=0.0):
    """A sung line: one syllable per note, each said at its own pitch."""
    return [say(s, who, "trim", 0, every * 1.3, "fade", "t", 0.01, every * 1.3, 0.06, at=at + i * every, pitch=p, speed=110)
            for i, (s, p) in enumerate(zip(syllables, pitches))]


def flat(*items):
    out = []
    for item in items:
        out.extend(item if isinstance(item, list) else [item])
    return out


# --- the table -------------------------------------------------------------------

def _spoken():
    # File name -> the sentence said. A file name keeps its typos; the speech
    # never has them. The second number, where there is one, is the time the
    # screen leaves the line before cutting it or moving on.
    lines = {
        "kids should stay away from gas stove.mp3": ("Kids should stay away from the gas stove.", None),
        "kids should always be careful with sharp objects.mp3": ("Kids should always be careful with sharp objects.", 3.39),
        "kids should walk carefuly in slippery areas.mp3": ("Kids should walk carefully in slippery areas.", None),
        "kids should follow the sign board when they go for swiming.mp3":
            ("Kids should follow the sign board, when they go for swimming.", None),
        "Kids should never jump into the deep pool.mp3": ("Kids should never jump into the deep pool.", None),
        "always carry cap lotion and a water bottle.mp3": ("Always carry a cap, lotion, and a water bottle.", None),
        "Kids should play carefully.mp3": ("Kids should play carefully.", 1.88),
        "one should always fasten their seat belts while travelling in a car.mp3":
            ("One should always fasten their seat belts, while travelling in a car.", None),
        "always open the car door at the opposite side of the road.mp3":
            ("Always open the car door, at the opposite side of the road.", None),
        "Always look left and right before crossing the road.mp3":
            ("Always look left and right, before crossing the road.", None),
        "Whenever you are wounded use the first aid kit.mp3": ("Whenever you are wounded, use the first aid kit.", 3.1),
        "Yous hould always wash your wounds with water.mp3": ("You should always wash your wounds with water.", 3.0),
        "You should take the medical help in such condition.mp3":
            ("You should take medical help, in such a condition.", None),
        "apply the ice bag.mp3": ("Apply the ice bag.", None),
        "give some water.mp3": ("Give some water.", None),
        "call the ambulance.mp3": ("Call the ambulance!", 1.65),
        "call the emergency number.mp3": ("Call the emergency number.", None),
        "dial the emergency number.mp3": ("Dial the emergency number.", None),
        "tollbrook.mp3": ("Harrowmere!", None),
        # The title's welcome, said once over its music.
        "Lullowby.mp3": ("Hello! Let's play, and learn to stay safe!", None),
    }
    out = {}
    for name, (text, limit) in lines.items():
        words = len(text.split())
        out[name] = {"group": "speech", "layers": [say(text)], "trim": True, "fit": True,
                     "after": ["pad", 0.03, 0.08], "max": limit, "min": 0.25 * words, "text": text}
    praise = {"excellent.mp3": "Excellent!", "good job.mp3": "Good job!", "great.mp3": "Great!",
              "welldone.mp3": "Well done!"}
    for name, text in praise.items():
        out[name] = {"group": "praise", "layers": [say(text, NARRATOR, pitch=66, speed=120)], "trim": True,
                     "after": ["pad", 0.03, 0.08], "min": 0.35, "max": 1.6, "text": text}
    return out


def _effects():
    e = {}

    def fx(name, layers, limit, *shaping, loop=False, loop_length=None, group=None):
        # A steady loop (water, an engine, the oven) is a bed under the scene,
        # quieter than the one-off effects.
        group = group or ("bed" if loop else "effect")
        e[name] = {"group": group, "layers": flat(*layers), "max": limit, "fx": [_f(a) for a in shaping],
                   "loop": loop, "loop_length": loop_length}

    # Buttons and pop-ups.
    fx("Tap button.mp3", [tone(0.09, "sine", "900:1500"), click(freq=3000, vol=0.4)], 0.25)
    fx("Other Button.mp3", [tone(0.12, "triangle", "600:1000"), tone(0.12, "sine", "1200:2000", vol=0.3)], 0.3)
    fx("Other button.mp3", [tone(0.12, "triangle", "600:1000"), tone(0.12, "sine", "1200:2000", vol=0.3)], 0.3)
    fx("pop up Window open.mp3", [tone(0.3, "sine", "280:1100", attack=0.01, release=0.12),
                                  tone(0.16, "triangle", "1100:1500", at=0.17, vol=0.4)], 0.39)
    fx("Plus Sign Entry.mp3", [chime([1047, 1319, 1568, 2093], 0.11, dur=0.9, vol=0.7),
                               whoosh(0.5, 1500, 7000, vol=0.25)], 2.2)
    fx("Tool Entry.mp3", [whoosh(0.4, 400, 4000), tone(0.4, "sine", "300:800", vol=0.3, attack=0.2, release=0.2)], 0.5)
    fx("Tool Exit.mp3", [whoosh(0.14, 500, 5000), tone(0.14, "sine", "700:350", vol=0.3)], 0.16)
    fx("Tool Entry & Exit.mp3", [whoosh(0.28, 400, 5000), tone(0.28, "sine", "400:700", vol=0.3)], 0.3)
    fx("Tool Complate Particle.mp3", [chime([1568, 2093, 2637], 0.07, dur=0.5, vol=0.6),
                                      noise(0.4, "whitenoise", "highpass", 6000, vol=0.15)], 0.8)
    fx("Number Dial 1.mp3", [tone(0.16, "sine", 697, release=0.03), tone(0.16, "sine", 1209, release=0.03)], 0.3)
    fx("Number Dial 2.mp3", [tone(0.16, "sine", 697, release=0.03), tone(0.16, "sine", 1336, release=0.03)], 0.3)
    fx("dial number pad.mp3", [tone(0.2, "sine", 941, release=0.04), tone(0.2, "sine", 1477, release=0.04)], 0.45)
    # Cheering: a little crowd of children shouting hooray over clapping.
    cheer = [say("Yaaay!", CHILD, "reverb", 30, at=0.05, pitch=80),
             say("Hooray!", CHILD, "reverb", 30, at=0.35, pitch=99),
             say("Yay!", BOY, "reverb", 30, at=0.8, pitch=85),
             say("Yaaay!", GIRL, "reverb", 30, at=1.2, pitch=95)]
    claps = [noise(0.05, "whitenoise", "bandpass", 1800, "1q", at=0.1 + 0.13 * i + 0.04 * ((i * 7) % 3), vol=0.5)
             for i in range(24)]
    fx("cheer.mp3", [cheer, claps], 4.5, "fade", "t", 0, 0, 0.8)

    # Around the house.
    fx("Door open.mp3", [click(freq=1800), tone(0.45, "sawtooth", "180:260", "lowpass", 900,
                                                 "tremolo", 18, 60, at=0.04, vol=0.4, attack=0.05)], 0.6)
    fx("Door close.mp3", [thump(freq=90, dur=0.22), click(at=0.01, freq=1200, vol=0.6)], 0.35)
    fx("Drawer open.mp3", [noise(0.35, "brownnoise", "bandpass", 700, "1q", attack=0.05, release=0.1),
                           thump(at=0.33, freq=160, dur=0.1, vol=0.7), click(at=0.33, freq=2000, vol=0.4)], 0.5)
    fx("curtain Open.mp3", [whoosh(0.5, 1500, 8000), chime([3200, 3600, 3400], 0.05, dur=0.12, vol=0.12)], 0.7)
    fx("curtain Close.mp3", [whoosh(0.5, 1500, 8000), chime([3400, 3600, 3200], 0.05, dur=0.12, vol=0.12)], 0.7)
    fx("light On.mp3", [click(freq=3000), tone(0.18, "sine", "600:1200", at=0.02, vol=0.3)], 0.25)
    fx("light off.mp3", [click(freq=2200), tone(0.18, "sine", "900:450", at=0.02, vol=0.3)], 0.25)
    fx("Oven on-off.mp3", [click(freq=1500), click(at=0.09, freq=1700),
                           noise(0.35, "whitenoise", "highpass", 3000, at=0.12, vol=0.25, attack=0.05)], 0.5)
    fx("Oven sound.mp3", [sox("synth", 4.2, "brownnoise", "synth", 4.2, "sine", "amod", 3, 20,
                              "lowpass", 900, "highpass", 80)], None, loop=True, loop_length=4.0)
    fx("water pour in sink.mp3", [water(3.2, 1200, 1500, 9)], None, loop=True, loop_length=3.0)
    fx("water pour in Tap.mp3", [water(3.2, 1500, 1800, 11)], None, loop=True, loop_length=3.0)
    fx("Shower.mp3", [water(3.2, 3000, 4000, 13), sox("synth", 3.2, "whitenoise", "highpass", 4000, "vol", 0.2)],
       None, loop=True, loop_length=3.0)
    fx("water drop.mp3", [tone(0.22, "sine", "700:1700", attack=0.001, release=0.2),
                          tone(0.1, "sine", "1400:2200", at=0.08, vol=0.3)], 0.45)
    fx("Ice bag.mp3", [click(at=0.02 * i + 0.01 * (i % 3), freq=3000 + 400 * (i % 4), vol=0.6) for i in range(12)]
       + [noise(0.3, "brownnoise", "lowpass", 800, vol=0.4)], 0.5)
    fx("Writing.mp3", [sox("synth", 0.5, "whitenoise", "synth", 0.5, "sine", "amod", 14, 60,
                           "bandpass", 4500, "1q", "fade", "h", 0.04, 0.5, 0.08, "vol", 0.8)], 0.55)
    fx("Object put in Bag.mp3", [noise(0.18, "brownnoise", "lowpass", 1200, attack=0.01), thump(at=0.04, freq=110)], 0.4)
    fx("Seat belt Close.mp3", [noise(0.12, "pinknoise", "bandpass", 2000, "1q", vol=0.4, attack=0.03),
                               click(at=0.12, freq=2800), click(at=0.16, freq=3500, vol=0.8),
                               clink([1800, 2700], dur=0.2, at=0.16, vol=0.3)], 0.6)

    # Things tapped in the scenes.
    fx("Object tap.mp3", [tone(0.18, "sine", "500:800", attack=0.002), click(freq=2400, vol=0.3)], 0.5)
    fx("alarm tap.mp3", [sox("synth", 0.5, "square", 1800, "synth", 0.5, "sine", "amod", 24, 100,
                             "lowpass", 4000, "fade", "q", 0.005, 0.5, 0.15, "vol", 0.35)], 0.6)
    fx("fruit plate tap.mp3", [clink([1900, 4700, 7100])], 0.6)
    fx("plate tap.mp3", [clink([2100, 5200], dur=0.3)], 0.6)
    fx("pot plate tap.mp3", [clink([620, 1480, 2650], dur=0.5, vol=0.6)], 0.7)
    fx("glass tap.mp3", [clink([3100, 4650, 7300], dur=0.45)], 0.6)
    fx("water bottle tap.mp3", [tone(0.16, "sine", "420:330", attack=0.002),
                                noise(0.1, "pinknoise", "bandpass", 900, "2q", vol=0.3)], 0.6)
    fx("blue bottle tap.mp3", [clink([880, 2400], dur=0.3)], 0.5)
    fx("green bottle tap.mp3", [clink([1040, 2800], dur=0.3)], 0.5)
    fx("salt tap.mp3", [noise(0.07, "whitenoise", "highpass", 3000, at=0.12 * i, vol=0.6) for i in range(3)], 0.45)
    fx("Kitchen tool Tap.mp3", [clink([2400, 3900], dur=0.25, at=0.0), clink([2700, 4400], dur=0.25, at=0.12),
                                clink([2200, 3600], dur=0.3, at=0.24)], 0.75)
    fx("giraffe tap.mp3", [sox("synth", 0.3, "triangle", "900:1500", "synth", 0.3, "sine", "fmod", 30,
                               "fade", "q", 0.02, 0.3, 0.1, "vol", 0.7)], 0.5)
    fx("basket tap.mp3", [noise(0.25, "pinknoise", "bandpass", 2500, "2q", "tremolo", 30, 70, vol=0.7),
                          thump(freq=150, dur=0.1, vol=0.5)], 0.5)
    fx("Tap for castle, star, shall.mp3", [chime([1760, 2217, 2637], 0.06, dur=0.45, vol=0.6)], 0.6)
    fx("Tap for mat.mp3", [thump(freq=110, dur=0.16), noise(0.12, "brownnoise", "lowpass", 600, vol=0.4)], 0.3)
    fx("Umbrella Tap.mp3", [whoosh(0.3, 300, 3000), thump(at=0.28, freq=140, dur=0.1, vol=0.5)], 0.45)
    fx("ring tap.mp3", [sox("synth", 0.4, "sine", "180:420", "synth", 0.4, "sine", "fmod", 12,
                            "fade", "q", 0.005, 0.4, 0.2, "vol", 0.8)], 0.5)
    fx("leaves tap.mp3", [sox("synth", 1.4, "pinknoise", "synth", 1.4, "sine", "amod", 17, 80,
                              "highpass", 1500, "lowpass", 7000, "fade", "h", 0.1, 1.4, 0.8, "vol", 0.8)], 2.0)
    fx("sun tap.mp3", [chime([523, 659, 784, 1047], 0.14, dur=0.9, vol=0.5, wave="triangle")], 1.9)
    fx("Butterfly tap.mp3", [sox("synth", 0.8, "pinknoise", "synth", 0.8, "sine", "amod", 20, 90,
                                 "bandpass", 3000, "2q", "fade", "h", 0.1, 0.8, 0.3, "vol", 0.4),
                             chime([2637, 3136], 0.15, dur=0.4, vol=0.4)], 0.95)
    fx("ball 1.mp3", [thump(freq=110, dur=0.2), noise(0.05, "pinknoise", "lowpass", 1500, vol=0.3)], 0.4)
    fx("ball 2.mp3", [thump(freq=105, dur=0.18), noise(0.05, "pinknoise", "lowpass", 1500, vol=0.3)], 0.4)
    fx("ball 3.mp3", [thump(freq=100, dur=0.16), noise(0.05, "pinknoise", "lowpass", 1500, vol=0.3)], 0.4)
    fx("ball water tap.mp3", [noise(0.45, "pinknoise", "bandpass", 1200, "0.7q", attack=0.005, release=0.4),
                              tone(0.12, "sine", "500:1300", at=0.08, vol=0.3),
                              tone(0.12, "sine", "600:1500", at=0.22, vol=0.25)], 0.6)

    # On the road.
    fx("Car Idle.mp3", [engine(3.1, 42, 14)], None, loop=True, loop_length=3.0)
    fx("Car_Drive.mp3", [engine(3.1, 62, 22)], None, loop=True, loop_length=3.0)
    fx("Car_Drive9.mp3", [engine(3.1, 58, 20)], None, loop=True, loop_length=3.0)
    fx("Passing Car.mp3", [sox("synth", 3.5, "sawtooth", "85:65", "synth", 3.5, "sine", "amod", 25, 40,
                               "lowpass", 600, "fade", "h", 1.6, 3.5, 1.6, "vol", 0.7, at=1.0),
                           sox("synth", 3.5, "pinknoise", "lowpass", 1500, "fade", "h", 1.6, 3.5, 1.6, "vol", 0.3, at=1.0),
                           sox("synth", 6.0, "brownnoise", "lowpass", 200, "vol", 0.05)],
       None, loop=True, loop_length=6.0)
    fx("Car_Break.mp3", [sox("synth", 1.0, "sine", "1500:1250", "synth", 1.0, "sine", "fmod", 35,
                             "fade", "q", 0.05, 1.0, 0.4, "vol", 0.3),
                         noise(1.0, "pinknoise", "bandpass", 2500, "1q", vol=0.5, attack=0.05, release=0.5)], 1.2)
    fx("Van Brake.mp3", [sox("synth", 1.1, "sine", "1300:1100", "synth", 1.1, "sine", "fmod", 30,
                             "fade", "q", 0.05, 1.1, 0.4, "vol", 0.3),
                         noise(1.1, "pinknoise", "bandpass", 2200, "1q", vol=0.5, attack=0.05, release=0.5),
                         noise(0.4, "whitenoise", "highpass", 3500, at=1.1, vol=0.4, attack=0.02)], 1.6)
    fx("Car door open.mp3", [click(freq=1400), click(at=0.05, freq=1000),
                             noise(0.4, "brownnoise", "lowpass", 700, at=0.08, vol=0.4, attack=0.05)], 1.6)
    fx("Car_Open_Dor_L.mp3", [click(freq=1400), click(at=0.05, freq=1000),
                              noise(0.35, "brownnoise", "lowpass", 700, at=0.08, vol=0.4, attack=0.05)], 0.9)
    # The horn: two friendly toots.
    horn = lambda at: [tone(0.28, "square", 392, "lowpass", 1800, at=at, vol=0.35, attack=0.01, release=0.05),
                       tone(0.28, "square", 494, "lowpass", 1800, at=at, vol=0.3, attack=0.01, release=0.05)]
    fx("Car_Hii.mp3", [horn(0.0), horn(0.4)], 1.4)
    # The ambulance: a soft two-tone, one second a cycle, four cycles a loop.
    siren = []
    for i in range(4):
        siren.append(tone(0.5, "triangle", 880, "lowpass", 3000, at=i, vol=0.5, attack=0.03, release=0.03))
        siren.append(tone(0.5, "triangle", 698, "lowpass", 3000, at=i + 0.5, vol=0.5, attack=0.03, release=0.03))
    fx("Running_( 16 time reapet ).mp3", [siren], None, loop=True, loop_length=4.0)
    fx("Bycle_Drive.mp3", [clink([2350, 3600, 5300], dur=0.5, vol=0.6), clink([2350, 3600, 5300], dur=0.6, at=0.25, vol=0.6),
                           sox("synth", 1.3, "whitenoise", "synth", 1.3, "sine", "amod", 9, 100,
                               "bandpass", 5000, "2q", "vol", 0.1)], 1.45)
    fx("Bycle_Fall.mp3", [thump(freq=90, dur=0.3), clink([1700, 2900], dur=0.4, at=0.05, vol=0.4),
                          noise(0.3, "pinknoise", "bandpass", 3000, "1q", at=0.05, vol=0.4),
                          clink([2350, 3600], dur=0.5, at=0.25, vol=0.3)], 1.0)
    fx("Boy_Walk.mp3", [steps(2, 0.42)], 0.9)
    fx("Boy_Walk2.mp3", [steps(4, 0.45)], None, loop=True, loop_length=1.8)

    # Ambience beds: quiet, steady, and long enough not to sound like a loop.
    birds = [chirp(0.4 + 1.3 * i + 0.37 * ((i * 5) % 4), 2600 + 300 * (i % 3), 3800 + 250 * (i % 4), vol=0.3)
             for i in range(6)]
    birds += [chirp(0.47 + 1.3 * i + 0.37 * ((i * 5) % 4), 3900, 3000 + 200 * (i % 2), vol=0.25) for i in range(6)]
    fx("Morning ambiance.mp3", [sox("synth", 8.0, "pinknoise", "lowpass", 700, "vol", 0.08), birds], None,
       loop=True, loop_length=8.0, group="ambience")
    fx("Outdoor Ambience.mp3", [sox("synth", 8.0, "brownnoise", "lowpass", 400, "vol", 0.3),
                                sox("synth", 8.0, "pinknoise", "lowpass", 1200, "synth", 8.0, "sine", "amod", 0.25, 50,
                                    "vol", 0.08), birds[:3]], None, loop=True, loop_length=8.0, group="ambience")
    pool = [sox("synth", 8.0, "pinknoise", "synth", 8.0, "sine", "amod", 0.5, 50, "lowpass", 1500, "vol", 0.4),
            noise(0.4, "pinknoise", "bandpass", 1200, "1q", at=2.1, vol=0.2),
            noise(0.4, "pinknoise", "bandpass", 1000, "1q", at=5.6, vol=0.2),
            say("Yay!", CHILD, "reverb", 60, "lowpass", 2500, at=3.4, pitch=85)]
    fx("Swimming Pool Ambience.mp3", [pool], None, loop=True, loop_length=8.0, group="ambience")
    fx("Swimming Pool Ambience5.mp3", [pool], None, loop=True, loop_length=8.0, group="ambience")
    return e


def _characters():
    c = {}

    def ch(name, layers, limit, *shaping, loop=False, loop_length=None):
        c[name] = {"group": "character", "layers": flat(*layers), "max": limit, "trim": not loop,
                   "fx": [_f(a) for a in shaping] + VOICE_FX, "loop": loop, "loop_length": loop_length}

    sad = ["lowpass", 3000]  # a cry is sad and soft, never shrill
    ch("Boy_Laugh.mp3", [say("ha ha ha ha!", BOY, speed=170)], 1.8)
    ch("Laugh 01.mp3", [say("ha ha ha!", BOY, speed=190)], 0.9)
    ch("Laugh 02.mp3", [say("hee hee hee!", GIRL, speed=190)], 0.9)
    ch("Boy_Cry.mp3", [say("waaah... waaah...", BOY, speed=90, pitch=70)], 3.5, *sad)
    ch("cry.mp3", [say("waaah...", CHILD, speed=100, pitch=70)], 1.35, *sad)
    ch("Cross Boy_Idle.mp3", [say("ow... it hurts.", BOY, speed=110, pitch=75)], 2.5, *sad)
    ch("Boy_Fire.mp3", [say("ouch! ow, ow!", BOY, speed=150)], 2.2)
    ch("Boy_Pain.mp3", [say("ow! ouch...", BOY, speed=120, pitch=80)], 2.3, *sad)
    ch("Boy_Sad.mp3", [say("oh no...", BOY, speed=110, pitch=70)], 1.4, *sad)
    ch("Boy_Tierd.mp3", [say("phew... I am so tired.", BOY, speed=120, pitch=80)], 1.95)
    ch("Boy_Fall4.mp3", [say("whoa! oof!", BOY, speed=150)], 1.5)
    ch("view8Boy_Fall.mp3", [say("whoa! ow!", BOY, speed=150)], 1.6)
    ch("Boy5_Jump.mp3", [say("hup! wheee!", BOY, speed=160)], 1.3)
    ch("Boy_Jump.mp3", [say("yippee!", BOY, speed=150)], 1.2)
    ch("Boy_Jump_2.mp3", [say("wheee!", BOY, speed=150)], 1.2)
    ch("Boy_ANi_1.mp3", [say("hmm? hee hee!", BOY, speed=150)], 1.5)
    ch("Boy_Slide.mp3", [say("wheeeee!", BOY, speed=110), whoosh(1.0, 300, 3000, at=0.1, vol=0.5)], 1.6)
    ch("Boy_Playing.mp3", [say("hee hee, yay!", BOY, speed=170)], 1.45)
    ch("Boy_Playing_Loop.mp3", [say("hee hee!", BOY, speed=170, at=0.2), say("yay, catch!", GIRL, speed=170, at=1.6)],
       None, loop=True, loop_length=4.0)
    ch("Boy 2_Idle.mp3", [say("help! help me!", BOY, speed=140, pitch=80, at=0.2)], None,
       "lowpass", 3500, loop=True, loop_length=3.0)
    # Gulps, three to a loop.
    ch("Boy_Drink ( 3 time reapet ).mp3", [tone(0.12, "sine", "380:160", at=0.15 + 0.5 * i, vol=0.8, attack=0.01)
                                           for i in range(3)]
       + [noise(0.08, "brownnoise", "lowpass", 600, at=0.2 + 0.5 * i, vol=0.4) for i in range(3)],
       None, loop=True, loop_length=1.5)
    # Singing in the shower, la-la-la to a little tune.
    ch("Boy singing in bathroom.mp3", [sing(["la", "la", "la", "laa", "la", "la", "laaa"],
                                            [60, 68, 76, 68, 60, 68, 56], 0.36, BOY)], 3.5, "reverb", 50)
    ch("Girl_Tap.mp3", [say("hi! hee hee!", GIRL, speed=160)], 2.0)
    ch("Girl6_Tap.mp3", [say("hee hee!", GIRL, speed=170)], 1.2)
    ch("Girl_Jump.mp3", [say("wheee!", GIRL, speed=150)], 1.2)
    ch("Girl_Animation.mp3", [say("ooh, water!", GIRL, speed=150)], 1.6)
    ch("Girl_Animation_1.mp3", [say("oh no!", GIRL, speed=140)], 1.85)
    ch("Girl_Sad.mp3", [say("oh no...", GIRL, speed=110, pitch=75)], 1.5, *sad)
    ch("Girl_Sad6.mp3", [say("ohh...", GIRL, speed=100, pitch=72)], 1.5, *sad)
    # Cutting an apple: the knife on the board, then the slip and a small "ow".
    ch("Girl_Knif_Step_1.mp3", [[click(at=0.15 + 0.45 * i, freq=2200), thump(at=0.15 + 0.45 * i, freq=220, dur=0.06, vol=0.5)]
                                for i in range(5)], 2.35)
    ch("Girl_Knif_Step_2.mp3", [click(freq=2200), thump(freq=220, dur=0.06, vol=0.5),
                                say("ow!", GIRL, at=0.3, speed=140, pitch=80)], 1.7)
    ch("Kids Screaming.mp3", [say("aaah!", BOY, "reverb", 20, speed=120, pitch=85),
                              say("aaah!", GIRL, "reverb", 20, at=0.1, speed=120, pitch=90),
                              say("oh no!", CHILD, "reverb", 20, at=0.5, speed=150)], 2.0, "lowpass", 3500)
    ch("Female tap.mp3", [say("hello, sweetie!", MOTHER)], 1.5)
    ch("Mom_Front_Idle_Happy.mp3", [say("hooray! well done!", MOTHER, pitch=65)], 2.0)
    ch("Male tap.mp3", [say("hello there!", FATHER)], 1.5)
    ch("Dad_Idle.mp3", [say("there, all better.", FATHER)], 2.0)
    ch("Dad_Idle_To_Sad.mp3", [say("oh no!", FATHER, speed=120)], 1.5)
    ch("Rebbit_HI.mp3", [say("hi!", CRITTER)], 0.8)
    ch("Rebbit_Rendon.mp3", [say("hee hee hee!", CRITTER, speed=200)], 1.2)
    # The puppy: two small yaps; the cat: a startled meow; the squirrel: chatter.
    yap = lambda at: [tone(0.13, "sawtooth", "900:520", "bandpass", 1100, "0.8q", at=at, vol=0.9, attack=0.01, release=0.06),
                      noise(0.1, "pinknoise", "bandpass", 1500, "1q", at=at, vol=0.3)]
    ch("Dog_Tap NEW.mp3", [yap(0.0), yap(0.32), yap(0.9)], 2.0)
    ch("Cat_Shock.mp3", [tone(0.22, "sawtooth", "480:900", "bandpass", 1200, "0.7q", vol=0.7, attack=0.03, release=0.02),
                         tone(0.38, "sawtooth", "900:520", "bandpass", 1100, "0.7q", at=0.2, vol=0.7, attack=0.02,
                              release=0.2)], 0.9)
    ch("squarrle_Climb2.mp3", [noise(0.04, "whitenoise", "bandpass", 3500, "2q", at=0.09 * i, vol=0.5) for i in range(8)]
       + [tone(0.05, "sine", "3200:4200", at=0.8 + 0.08 * i, vol=0.4) for i in range(4)], 1.3)
    return c


def _music():
    m = {}

    def song(name, file, seconds, loop=True, group="music"):
        m[name] = {"group": group, "layers": [tune(file)], "loop": loop,
                   "loop_length": seconds if loop else None, "trim": not loop}

    # Lengths are the tunes' own: bars x beats x 60 / tempo.
    song("main screen.mp3", "main_screen.abc", 32 * 2 * 60 / 120)
    song("level screen.mp3", "level_screen.abc", 16 * 4 * 60 / 120)
    song("Oakhollow_Level Screen 5, 6.mp3", "pool.abc", 16 * 3 * 60 / 132)
    song("Oakhollow_Level Screen 8.mp3", "park.abc", 16 * 4 * 60 / 126)
    song("Oakhollow_Level Screen 9,10,11.mp3", "road.abc", 16 * 4 * 60 / 116)
    return m


def table():
    t = {}
    for part in (_spoken(), _effects(), _characters(), _music()):
        for name, recipe in part.items():
            assert name not in t, name
            t[name] = recipe
    return t
