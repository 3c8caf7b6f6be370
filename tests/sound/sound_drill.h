#pragma once

#include "MistakeSound.h"
#include "drill_fixture.h"

// A drill window on twelve rows with the real mistake sound, its beeps
// counted. The sound starts loading with the window.
struct SoundDrill {
    DrillFixture d;
    int beeps = 0;

    bool load()
    {
        d.hxos = mistakeSound([this] { ++beeps; });
        d.writeLesson(rows(12));
        return d.load();
    }
    // A deal with the misspelled word at 5, answered 1; the right spelling
    // shows in lblLauosLejh_4.
    void wrongAnswer()
    {
        d.deal(5);
        d.answer(1);
    }
};
