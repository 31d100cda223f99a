#pragma once
#include <nlohmann/json.hpp>

// A game manager, the pool manager and inactive templates of every pooled kind: the nine
// products, both bills, a customer with three looks (on a child object) and an employee.
nlohmann::json PoolScene(int itemCount, bool withEmployeeTemplate = true);
