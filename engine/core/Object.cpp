/*
 * Gives each Object its own life token, of which only the expiry matters, not the char inside.
 */
#include "core/Object.hpp"

namespace Engine {

Object::Object() : _life(std::make_shared<char>(0)) {}

Object::~Object() = default;

} // namespace Engine
