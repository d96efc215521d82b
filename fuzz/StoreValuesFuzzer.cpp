// Whatever a store answers (values and found flags chosen by the fuzzer), the
// page loads and saves every table without harm.
#include "source/dialog/HostWidget.h"
#include "source/dialog/VariablePropertyStore.h"
#include "source/dialog/plugins/alarming/AlarmingPage.h"
#include "tests/support/TestHostContext.h"

#include <QApplication>

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <limits>

using namespace vel::variable::dialog;

namespace {

// Draws each answer from the fuzzer's input when asked and keeps nothing, so two reads of one key
// may disagree and a save does not change later reads. Once the input is used up, ConsumeBool
// gives false and the getters report their values as not found.
class FuzzedStore : public VariablePropertyStore
{
public:
    explicit FuzzedStore(FuzzedDataProvider& data) : m_data(data) {}

    DataTypeHandle dataType() override
    {
        // Mostly the codes the page knows, sometimes anything.
        return m_data.ConsumeBool() ? m_data.ConsumeIntegralInRange<DataTypeHandle>(0, 15)
                                    : m_data.ConsumeIntegral<DataTypeHandle>();
    }
    bool getString(Key, vel::kor::SharedString* value) override
    {
        // A value not found leaves the page's variable untouched, so the page must bring its own
        // default.
        if (!m_data.ConsumeBool())
            return false;
        const std::string s = m_data.ConsumeRandomLengthString(300);
        value->assign(s.data(), std::uint32_t(s.size()));
        return true;
    }
    bool getDouble(Key, double* value) override
    {
        if (!m_data.ConsumeBool())
            return false;
        // Values that ConsumeFloatingPoint seldom or never gives, such as NaN and the infinities.
        // 18446744073709551616 is 2^64, one more than the largest 64-bit unsigned integer.
        static const double special[] = {std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::max(),
                                         -std::numeric_limits<double>::max(),
                                         std::numeric_limits<double>::denorm_min(),
                                         18446744073709551616.0,
                                         -0.0};
        *value = m_data.ConsumeBool() ? m_data.PickValueInArray(special) : m_data.ConsumeFloatingPoint<double>();
        return true;
    }
    bool getUInt32(Key, std::uint32_t* value) override { return get(value); }
    bool getInt32(Key, std::int32_t* value) override { return get(value); }
    bool getBool(Key, bool* value) override { return get(value); }
    // Answered without regard to the two calls below, so the page may be told a category is off
    // just after enabling it.
    bool isCategoryEnabled(const vel::kor::SharedString&) override { return m_data.ConsumeBool(); }
    void enableCategory(PropertyCategory*) override {}
    void disableCategory(PropertyCategory*) override {}
    // Here the value's text is read; the numeric setters below read the key's text instead.
    void setString(Key, const vel::kor::SharedString* v) override { touch(v->begin, v->length()); }
    void setDouble(Key key, const double*) override { touch(key.begin, key.length()); }
    void setUInt32(Key key, const std::uint32_t*) override { touch(key.begin, key.length()); }
    void setInt32(Key key, const std::int32_t*) override { touch(key.begin, key.length()); }
    void setBool(Key key, const bool*) override { touch(key.begin, key.length()); }

private:
    template <typename T>
    bool get(T* value)
    {
        if (!m_data.ConsumeBool())
            return false;
        *value = m_data.ConsumeIntegral<T>();
        return true;
    }
    // Reads what the page hands over, so the sanitizers see any bad buffer.
    void touch(const char* text, std::uint32_t length)
    {
        // Volatile, so the compiler cannot drop reads whose result is not used.
        volatile char sink = 0;
        // Goes one past the length on purpose, to read the terminator too: for a text of length 2
        // it reads three bytes.
        for (std::uint32_t i = 0; i <= length; ++i)
            sink = sink ^ text[i];
    }

    FuzzedDataProvider& m_data;
};

// The page is built into this widget and gets its services from it, so the host lives as long as
// the page's widgets.
class Parent : public HostWidget
{
public:
    HostContext* hostContext() override { return &host; }
    vel::test::TestHostContext host;
};

// Both live for the whole process; building the widgets for each input would be slow, so the page
// carries its state from one input to the next.
Parent* parent = nullptr;
QtPage* page = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    parent = new Parent;
    page = new plugins::AlarmingPage;
    // This reference is never released, which keeps the page alive between inputs.
    page->addRef();
    page->createWidget(parent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    FuzzedStore store(provider);
    // The recorded calls would otherwise pile up over the run.
    parent->host.calls.clear();
    page->load(&store);
    // The flag is drawn after load has taken its share of the input and before save takes more.
    page->save(&store, provider.ConsumeBool());
    return 0;
}
