/*
 * Implements the shared object model: case-insensitive identifier comparison, the root class
 * information, and TComponent's ownership and free-notification bookkeeping. A component joins its
 * owner's FComponents when constructed and leaves it from its own destructor, so an owner frees
 * its children last created first and each child unlinks itself on the way out. Free-notification
 * links are kept on both sides; whichever component is destroyed first removes itself from the
 * other's list and then calls that component's Notification with opRemove.
 */
#include "Classes.h"

#include "TypInfo.h"

#include <algorithm>
#include <cctype>

// Stays null until the forms unit installs a handler; until then CallGuarded swallows escaped
// exceptions without a word.
void (*ApplicationHandleException)(TObject* sender, std::exception_ptr e) = nullptr;

bool SameText(std::string_view a, std::string_view b) {
    // Strings of different length never match; the unsigned char cast keeps bytes above 127 out of
    // tolower's undefined negative range.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

const TClassInfo& TObject::StaticClass() {
    static const TClassInfo info("TObject", nullptr);
    return info;
}

const std::string& TObject::ClassName() const {
    return ClassInfo().Name;
}

bool TObject::InheritsFrom(const TClassInfo& c) const {
    return ClassInfo().InheritsFrom(c);
}

LB_IMPLEMENT_CLASS(TPersistent)
void TPersistent::Publish(TPublisher<TPersistent>&) {}

LB_IMPLEMENT_CLASS(TComponent)
void TComponent::Publish(TPublisher<TComponent>& p) {
    p.Prop("Name", &TComponent::SetName);
    p.Prop("Tag", &TComponent::SetTag);
}

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    FComponentState.Include(csDestroying);
    // Tell everyone who holds a reference to this component.
    while (!FFreeNotifies.empty()) {
        // The entry is popped and this is erased from the other side before Notification runs, so
        // the handler finds no link back and the loop still ends if the handler calls
        // RemoveFreeNotification.
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        auto& back = other->FFreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        other->Notification(this, TOperation::opRemove);
    }
    // Free the owned components, last created first.
    while (!FComponents.empty())
        FComponents.back()->Free();
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* c) {
    c->FOwner = this;
    FComponents.push_back(c);
    Notification(c, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
    Notification(c, TOperation::opRemove);
    // The owner's published field named after the component (a form's) no longer points to it.
    if (const TPropInfo* field = ClassInfo().FindProp(c->FName); field && field->ClearComponent)
        field->ClearComponent(this);
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), c), FComponents.end());
    c->FOwner = nullptr;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name)) return c;
    return nullptr;
}

void TComponent::SetName(const std::string& value) {
    if (value == FName) return;
    // The SameText test lets a rename that only changes letter case through, because FindComponent
    // would otherwise find the component itself. An empty name is never found, so any number of
    // components may stay unnamed.
    if (FOwner && FOwner->FindComponent(value) && !SameText(value, FName))
        throw Exception("A component named " + value + " already exists");
    FName = value;
}

void TComponent::FreeNotification(TComponent* other) {
    if (!other || other == this) return;
    auto link = [](TComponent* a, TComponent* b) {
        if (std::find(a->FFreeNotifies.begin(), a->FFreeNotifies.end(), b) ==
            a->FFreeNotifies.end())
            a->FFreeNotifies.push_back(b);
    };
    // Both sides know each other, so whichever goes first unlinks the other.
    link(other, this);
    link(this, other);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    if (!other) return;
    auto unlink = [](TComponent* a, TComponent* b) {
        a->FFreeNotifies.erase(std::remove(a->FFreeNotifies.begin(), a->FFreeNotifies.end(), b),
                               a->FFreeNotifies.end());
    };
    unlink(other, this);
    unlink(this, other);
}

void TComponent::Loaded() {
    FComponentState.Exclude(csLoading).Exclude(csReading);
}

void TComponent::Notification(TComponent*, TOperation) {}
