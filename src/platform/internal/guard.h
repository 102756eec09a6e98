#pragma once
// The back-end headers below this folder name SDL, Box2D, SQLite and curl
// types. Only the platform library and its own back-end tests are built with
// KRAYLO_PLATFORM_INTERNAL; game code, the app and the benchmarks reach the
// back-ends through the public platform headers (platform/backends.h picks
// the renderer), so the game never depends on which library draws or
// simulates.
#ifndef KRAYLO_PLATFORM_INTERNAL
#error "platform/internal/ is private to kraylo_platform: include the public platform headers"
#endif
