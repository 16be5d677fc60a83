#include "scene/Template.hpp"
#include "scene/Node.hpp"
#include <stdexcept>

namespace Engine {

Node& Template::Instantiate(Node& parent) const {
    // A holder keeps the tree inactive while it is built, whatever the builder does with the root.
    Node& holder = parent.AddChild("~" + _path);
    holder.SetActive(false);
    Node* root = nullptr;
    try {
        root = &_builder(holder);
    } catch (...) {
        holder.Destroy();
        throw;
    }
    if (root->Parent() != &holder) {
        holder.Destroy();
        throw std::logic_error("template \"" + _path + "\" built its root outside the given parent");
    }
    // Moving the root out of the inactive holder is what activates it (Awake, then OnEnable).
    root->SetParent(parent);
    holder.Destroy();
    return *root;
}

} // namespace Engine
