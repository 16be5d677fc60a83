#pragma once

namespace Engine {
class HeadlessDriver;
}

namespace Brimhold {

// The game's own script commands, for scripted play-throughs and tests:
//   wait-stage LEVEL SECONDS        run until the stage loop reaches LEVEL (real seconds at most)
//   expect-currency TYPE OP N       compare the wallet, e.g. "expect-currency Gold >= 100"
//   expect-save KEY POINTER OP V    compare a value of a save file on disk, e.g.
//                                   "expect-save StageProgressDTO /Level >= 2"
// OP is one of == != < <= > >=; a value that is not a number compares as text (== and != only).
// The monkey's runs also check after every action that no currency is below zero.
class ScriptCommands {
public:
    static void Install(Engine::HeadlessDriver& driver);
};

} // namespace Brimhold
