#pragma once
// The start-up state of a service manager (ads, store, analytics).
enum class PluginInitializationStatus { Loading = 0, Loaded = 1, Failed = 2 };
