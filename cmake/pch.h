// Headers almost every translation unit uses; compiled once.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <QtCore>
#include <QtGui>
#include <QtWidgets>
