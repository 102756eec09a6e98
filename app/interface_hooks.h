#pragma once
// Lets a script's `down PATH`, `up PATH` and `click PATH` find interface
// objects: the centre of the object at PATH on screen.
namespace app {

void InstallInterfaceHooks();

}  // namespace app
