#include "services/InternetConnectivity.h"

InternetConnectivity* InternetConnectivity::instance = nullptr;
