#pragma once
// One entry of the garage list. Pressed, it loads its car and closes the
// garage; its delete button takes it off the list (the car's files stay).
// Its entry name is read back from the controls that show it: `number`
// holds the number, `label` shows the name. The template that builds an
// entry hands its controls over; the garage that lists it, itself.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class Id;
class Save;

class savedCar : public platform::Behaviour {
 public:
  /// The entry's thumbnail of the car; handed over by the entry's template.
  platform::Ref<platform::Image> screen;
  /// The entry's car name; handed over by the entry's template.
  platform::Ref<platform::Text> label;
  /// The entry's car number, the name of its files; handed over by the entry's template.
  platform::Ref<Id> number;
  /// The garage that listed the entry and loads its car when pressed; set when the list is built.
  platform::Ref<Save> save;

  void Awake() override;
  std::string TypeName() const override { return "savedCar"; }

  void DeleteCar();

  // The entry name this entry stands for: number, "_", name.
  std::string EntryName() const;

  // Splits an entry name at its first "_". False for one whose number is
  // not a plain decimal (no sign, no leading zero, within int): such an
  // entry could not be named again from its number and name.
  static bool SplitEntryName(const std::string& E, int& id, std::string& name);
  // Takes the first list element equal to E, with its "|", out of list;
  // false when there is none. Every other element stays as it was.
  static bool RemoveEntry(std::string& list, const std::string& E);

 private:
  void Pressed();
};

}  // namespace game
