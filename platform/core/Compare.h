#pragma once

namespace core {

// -1, 0 or 1 as a is less than, neither less nor greater than, or greater than b.
template <typename T>
int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace core
