#pragma once
// The game's sound effects, 44.1 kHz mono. Loops join seamlessly; one-shots start and end in
// silence. Each variant has its own fixed seed.
#include "tools/synth/Dsp.h"

namespace Synth {

constexpr int kEffectsRate = 44100;

// Engine at idle: firing at 50 Hz, two seconds; the game pitches it 0.5–2.5×.
Signal EngineLoop();
// Starter whine and cranking, the engine catching, a flare and settling to the idle of the loop.
Signal EngineStart();
// Tyre squeal: a wavering tone near 1.15 kHz with narrow-band noise, two seconds.
Signal SquealLoop();
// Metal crunches: a thump, a noise burst, ringing panels and debris. variant 0 … 2.
Signal Crash(int variant);
// Detonations: a falling low sweep, a noise blast and a long rumble. variant 0 … 2.
Signal Boom(int variant);
// Gear lever clicks and a driveline clunk. variant 0 … 1.
Signal GearChange(int variant);
// The interface button click.
Signal UiClick();

}  // namespace Synth
