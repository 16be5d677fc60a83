#pragma once
#include <functional>
#include <string>

namespace Engine {

class Node;

// A cloneable template: the builder lays out the node tree and sets every field a designer
// would set. Instantiating is the cloning: the builder runs under the parent with the new root
// held inactive, then the root is activated, so each component's Awake (its creation callback)
// and OnEnable run only once the whole tree and its fields exist, in tree order.
class Template {
public:
    // Builds the tree under `parent` and returns its root.
    using Builder = std::function<Node&(Node& parent)>;

    Template(std::string path, Builder builder) : _path(std::move(path)), _builder(std::move(builder)) {}

    const std::string& Path() const { return _path; }
    // The new root, active unless the builder deactivated it itself.
    Node& Instantiate(Node& parent) const;

private:
    std::string _path;
    Builder _builder;
};

} // namespace Engine
