/*
 * Gives each live object a slot in a shared table and an id made of the slot and its generation.
 * Expiry raises the generation and frees the slot for reuse, so Find answers null for an id that
 * is no longer alive. The rest names objects and types for error messages and reports exceptions.
 */
#include "support/object/Object.h"

#include <cxxabi.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "support/content/ContentFile.h"
#include "support/log/Log.h"
#include "support/object/Owner.h"

namespace bf {
namespace {

struct Slots {
    std::vector<uint32_t> generations;
    std::vector<Object*> objects;
    std::vector<uint32_t> vacant;
};

// Never freed, since static objects may expire after every other static is gone.
Slots& AllSlots() {
    static auto& slots = *new Slots;
    return slots;
}

}  // namespace

Object::Object() {
    auto& slots = AllSlots();
    if (slots.vacant.empty()) {
        slots.vacant.push_back(static_cast<uint32_t>(slots.objects.size()));
        slots.objects.push_back(nullptr);
        slots.generations.push_back(1);
        // Growing the vector may move its storage, so the published pointer is renewed after each
        // push.
        ObjectId::generations = slots.generations.data();
    }
    id.slot = slots.vacant.back();
    id.generation = slots.generations[id.slot];
    slots.vacant.pop_back();
    slots.objects[id.slot] = this;
}

Object::~Object() { Expire(); }

void Object::Expire() {
    // The destructor calls this again after an early expiry; returning here keeps the slot from
    // becoming vacant twice.
    if (!id.IsAlive()) return;
    auto& slots = AllSlots();
    ++slots.generations[id.slot];
    slots.objects[id.slot] = nullptr;
    slots.vacant.push_back(id.slot);
}

std::string Object::Describe() const { return ClassName(*this); }

Object* Object::Find(ObjectId id) { return id.IsAlive() ? AllSlots().objects[id.slot] : nullptr; }

std::string ClassName(const Object& object) {
    const char* mangled = typeid(object).name();
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), std::free);
    std::string name = readable ? readable.get() : mangled;
    // Searching back from the first '<' skips scopes inside template arguments: "bf::Event<bf::X>"
    // becomes "Event<bf::X>".
    auto scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void ThrowEmptyRef(const char* signature, bool wasSet) {
    std::string_view type = signature;
    if (auto start = type.find("T = "); start != std::string_view::npos) {
        // From "[with T = bf::X; ...]" this takes "bf::X".
        type = type.substr(start + 4, type.find_first_of(";]", start) - start - 4);
    }
    throw std::logic_error(fmt::format("used {} {}", wasSet ? "a destroyed" : "an unset reference to", type));
}

void Owner::ReportCurrentException() const {
    const Object* object = Object::Find(id);
    const std::string who = object ? object->Describe() : "callback";
    try {
        // Rethrows the exception being handled, so this must be called from within a catch block.
        // DamagedContent is caught before its base std::exception, or it would be logged and go no
        // further.
        throw;
    } catch (const DamagedContent&) {
        throw;
    } catch (const std::exception& error) {
        log::Error("{}: {}", who, error.what());
    } catch (...) {
        log::Error("{}: unknown exception", who);
    }
}

}  // namespace bf
