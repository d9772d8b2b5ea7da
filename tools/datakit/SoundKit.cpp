// Synthesizing the effects and the music.
#include "SoundKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "AudioFiles.h"
#include "Synth.h"

namespace datakit {

namespace {

// Turns rows of the sound and music tables into encoded audio. AddJobs queues one job per row;
// when it runs, the job gets samples from Effect or Music and encodes them by the path's
// extension. Both fill a Synth of their own and finish it at a peak of 0.8, so tone volumes only
// set the balance within one sound. Effect reads its tones from the row, while Music composes pad,
// bass, drums and melody bar by bar. Split drops empty pieces, so a doubled or trailing separator
// adds nothing.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string item;
  while (std::getline(in, item, sep))
    if (!item.empty()) out.push_back(item);
  return out;
}

// Options left out keep the defaults of Tone. For example "w=sine f=880>440 d=0.2" glides down an
// octave in 0.2 seconds, while "f=880" sets both ends to 880 and holds the pitch.
Tone ParseTone(const Row& row, const std::string& text) {
  Tone t;
  std::stringstream in(text);
  std::string token;
  while (in >> token) {
    size_t eq = token.find('=');
    if (eq == std::string::npos) row.Fail("tone option without '=': " + token);
    std::string k = token.substr(0, eq), v = token.substr(eq + 1);
    try {
      if (k == "w") t.wave = ParseWave(v);
      else if (k == "f") {
        size_t gt = v.find('>');
        t.freq0 = std::stof(v.substr(0, gt));
        t.freq1 = gt == std::string::npos ? t.freq0 : std::stof(v.substr(gt + 1));
      } else if (k == "t") t.start = std::stof(v);
      else if (k == "d") t.duration = std::stof(v);
      else if (k == "v") t.volume = std::stof(v);
      else if (k == "a") t.attack = std::stof(v);
      else if (k == "dec") t.decay = std::stof(v);
      else if (k == "rel") t.release = std::stof(v);
      else if (k == "lp") t.lowpass = std::stof(v);
      else if (k == "vib") t.vibrato = std::stof(v);
      else row.Fail("unknown tone option '" + k + "'");
    } catch (const std::invalid_argument&) {
      row.Fail("bad value in '" + token + "'");
    }
  }
  return t;
}

// Chord name ("F#m", "Bb", "E7") to its root as semitones above C and whether it is minor.
struct Chord {
  int root = 0;
  bool minor = false;
  // Set by a trailing 7; Music then adds a pad note 10 semitones above the pad's root.
  bool seventh = false;
};

// Reads letter, accidental, "m" and "7" strictly in that order, and fails if anything is left
// over. "F#m7" gives root 6, minor, with a seventh.
Chord ParseChord(const Row& row, const std::string& name) {
  static const std::map<char, int> kLetters{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (name.empty() || !kLetters.count(name[0])) row.Fail("bad chord '" + name + "'");
  Chord c;
  c.root = kLetters.at(name[0]);
  size_t i = 1;
  if (i < name.size() && name[i] == '#') c.root += 1, ++i;
  else if (i < name.size() && name[i] == 'b') c.root -= 1, ++i;
  if (i < name.size() && name[i] == 'm') c.minor = true, ++i;
  if (i < name.size() && name[i] == '7') c.seventh = true, ++i;
  if (i != name.size()) row.Fail("bad chord '" + name + "'");
  // Wraps the accidentals back into 0-11: "Cb" is -1 and becomes 11, "B#" is 12 and becomes 0.
  c.root = (c.root + 12) % 12;
  return c;
}

void Drum(Synth& s, const std::string& kind, float t, float volume) {
  if (kind == "kick") {
    s.Add(Tone{Wave::Sine, 120, 45, t, 0.14f, 0.9f * volume, 0.002f, 4, 0.02f});
  } else if (kind == "snare") {
    s.Add(Tone{Wave::Noise, 1, 1, t, 0.12f, 0.45f * volume, 0.002f, 5, 0.02f, 5000});
    s.Add(Tone{Wave::Triangle, 220, 160, t, 0.06f, 0.3f * volume, 0.002f, 4, 0.02f});
  } else {  // hat
    s.Add(Tone{Wave::Noise, 1, 1, t, 0.04f, 0.16f * volume, 0.001f, 6, 0.01f, 9000});
  }
}

}  // namespace

std::vector<float> SoundKit::Effect(const Row& row) {
  float seconds = row.Float(1);
  Synth synth(seconds);
  for (const std::string& part : Split(row.Text(2), ';')) synth.Add(ParseTone(row, part));
  return synth.Finish(0.8f);
}

std::vector<float> SoundKit::Music(const Row& row) {
  float bpm = row.Float(1);
  int beats = row.Int(2), bars = row.Int(3), key = row.Int(4);
  bool minor = row.Text(5) == "minor";
  std::vector<std::string> chordNames = Split(row.Text(6), ' ');
  std::vector<std::string> rhythms = Split(row.Text(7), '|');
  Wave lead = ParseWave(row.Text(8));
  const std::string& drums = row.Text(9);
  if (chordNames.empty() || rhythms.empty()) row.Fail("a track needs chords and a rhythm");
  // At 120 bpm with 4 beats, a beat is 0.5 s, an eighth 0.25 s and a bar 2 s.
  float beat = 60.0f / bpm, eighth = beat / 2, bar = beat * beats;
  Synth synth(bar * bars, true);
  static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11}, kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = minor ? kMinor : kMajor;
  // Uses floor rather than integer division so that negative degrees fall into the octave below:
  // degree -1 gives octave -1, step 6, which in major is key - 1. Degree 9 gives key + 16.
  auto scaleNote = [&](int degree) {  // degree 0 = tonic; may be negative or above 6
    int octave = int(std::floor(degree / 7.0));
    int d = degree - octave * 7;
    return key + 12 * octave + scale[d];
  };
  // The dice are built from the row's first column, the output path, so renaming a track can
  // change its melody.
  Dice dice(row.Text(0));
  int degree = 2;  // melody position in scale degrees above the tonic
  std::vector<std::pair<int, int>> motif[2];  // (degree, eighths) of the first two bars, reused later
  for (int b = 0; b < bars; ++b) {
    // Chords and rhythms each cycle by bar number, so their lists may be shorter than the track
    // and differ in length.
    Chord chord = ParseChord(row, chordNames[b % chordNames.size()]);
    float t0 = b * bar;
    // Chord tones relative to the key, for the pad, the bass and the melody's strong beats.
    int root = key - 12 + ((chord.root - key % 12) + 24) % 12;
    int third = root + (chord.minor ? 3 : 4), fifth = root + 7;
    for (int n : {root + 12, third + 12, fifth + 12})
      synth.Add(Tone{Wave::Sine, NoteFrequency(float(n)), NoteFrequency(float(n)), t0, bar * 0.95f, 0.07f, 0.05f, 0.6f,
                     0.1f});
    if (chord.seventh)
      synth.Add(Tone{Wave::Sine, NoteFrequency(root + 22.0f), NoteFrequency(root + 22.0f), t0, bar * 0.95f, 0.05f,
                     0.05f, 0.6f, 0.1f});
    for (int k = 0; k < beats; ++k) {
      // In 4-beat bars the bass alternates root and fifth; in other metres it repeats the root.
      int n = (k % 2 == 1 && beats == 4) ? fifth - 12 : root - 12;
      synth.Add(Tone{Wave::Triangle, NoteFrequency(float(n)), NoteFrequency(float(n)), t0 + k * beat, beat * 0.8f,
                     0.28f, 0.005f, 1.5f, 0.03f});
    }
    // Drums.
    if (drums != "none") {
      float vol = drums == "soft" ? 0.5f : 1.0f;
      for (int k = 0; k < beats; ++k) {
        float t = t0 + k * beat;
        if (drums == "waltz") {
          Drum(synth, k == 0 ? "kick" : "hat", t, vol);
          continue;
        }
        if (k % 2 == 0) Drum(synth, "kick", t, vol);
        else if (drums != "soft") Drum(synth, "snare", t, vol);
        Drum(synth, "hat", t + (drums == "soft" ? 0 : eighth), vol * 0.8f);
        if (drums == "march" && k == beats - 1) Drum(synth, "snare", t + eighth, vol * 0.6f);
      }
    }
    // Melody: bars 4 and 5 of every eight repeat the opening two bars, so the tune is recognisable.
    std::vector<std::pair<int, int>> notes;
    if (b % 8 == 4 || b % 8 == 5) {
      notes = motif[b % 2];
    } else {
      std::vector<std::string> lengths = Split(rhythms[b % rhythms.size()], ' ');
      int pos = 0;
      for (const std::string& l : lengths) {
        // Rhythm numbers are lengths in eighths, and a negative one is a rest: "2 -2 4" is a
        // quarter note, a quarter rest and a half note.
        int eighths = std::stoi(l);
        bool rest = eighths < 0;
        eighths = std::abs(eighths);
        if (rest) {
          // -100 marks a rest. Melody degrees are clamped to 0-9, so the marker cannot collide
          // with a note.
          notes.push_back({-100, eighths});
          pos += eighths;
          continue;
        }
        // Positions 0 and 4 in eighths count as strong, so a note there is pulled to the chord;
        // other notes step by a dice roll.
        bool strong = pos % 4 == 0;
        if (strong) {
          // Land on the nearest chord tone.
          int best = degree, bestDist = 99;
          for (int d = degree - 3; d <= degree + 3; ++d) {
            int pc = ((scaleNote(d) - root) % 12 + 12) % 12;
            bool tone = pc == 0 || pc == (chord.minor ? 3 : 4) || pc == 7;
            // The search runs upward and compares with a strict less-than, so of two chord tones
            // equally far away the lower one wins. If none is within three degrees, the melody
            // stays where it is.
            if (tone && std::abs(d - degree) < bestDist) best = d, bestDist = std::abs(d - degree);
          }
          degree = best;
        } else {
          degree += dice.Below(5) - 2;
        }
        degree = std::clamp(degree, 0, 9);
        notes.push_back({degree, eighths});
        pos += eighths;
      }
      // Must be filled in bars 0 and 1, because bars 4 and 5 of each group of eight read it back.
      if (b < 2) motif[b] = notes;
    }
    // The last bar ends on the tonic so the loop resolves before it starts again.
    if (b == bars - 1 && !notes.empty()) notes.back().first = 7;
    float t = t0;
    for (const auto& [d, eighths] : notes) {
      float len = eighths * eighth;
      // A rhythm longer than the bar is cut at the bar line. In a 1.5 s bar, two 1 s notes become
      // 1 s and 0.5 s; the small tolerance ignores rounding.
      if (t + len > t0 + bar + 1e-4f) len = t0 + bar - t;
      if (len <= 0) break;
      if (d > -100) {
        float f = NoteFrequency(float(scaleNote(d) + 12));
        synth.Add(Tone{lead, f, f, t, len * 0.85f, lead == Wave::Sine ? 0.34f : 0.22f, 0.01f, 1.2f, 0.05f, 0,
                       len > beat ? 0.15f : 0.0f});
      }
      t += len;
    }
  }
  return synth.Finish(0.8f);
}

void SoundKit::AddJobs(const Kit& kit, JobList& jobs) {
  auto encode = [](const std::string& path, const std::vector<float>& samples) {
    bool wav = path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
    return wav ? EncodeWav(samples) : EncodeMp3(samples);
  };
  for (const Row& r : kit.Tables("sounds.tsv").Rows()) {
    // The job keeps a pointer to the row rather than a copy, so the tables must stay loaded and
    // unmoved until the job has run.
    const Row* row = &r;
    jobs.push_back(Job{r.Text(0), "sound", {}, [row, encode] { return encode(row->Text(0), Effect(*row)); }});
  }
  for (const Row& r : kit.Tables("music.tsv").Rows()) {
    const Row* row = &r;
    jobs.push_back(Job{r.Text(0), "music", {}, [row, encode] { return encode(row->Text(0), Music(*row)); }});
  }
}

}  // namespace datakit
