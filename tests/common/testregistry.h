#pragma once
// Each test file registers its QTest classes here; testmain.cpp runs every
// registered class of the area's binary.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace tvtest {

struct RegisteredTest {
    const char *name;
    std::function<std::unique_ptr<QObject>()> make;
};

std::vector<RegisteredTest> &registry();

template <typename T>
struct Registrar {
    explicit Registrar(const char *name)
    {
        registry().push_back({name, [] { return std::make_unique<T>(); }});
    }
};

} // namespace tvtest

#define TV_REGISTER_TEST(Class) \
    static const tvtest::Registrar<Class> tvRegistrar_##Class(#Class);
