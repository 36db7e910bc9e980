// Shows one form for each combination of window settings the program uses, so that a desktop
// test can read the states the window manager sees on them.
#include "Application.h"
#include "Form.h"

#include <memory>
#include <vector>

namespace {

struct TProbe
{
    const char *Title;
    bool SkipTaskbar;
    bool StayOnTop;
    bool Borderless;
};

constexpr TProbe probes[] = {
    {"probe-skip", true, false, false},
    {"probe-skip-ontop", true, true, false},
    {"probe-skip-ontop-borderless", true, true, true},
    {"probe-taskbar", false, false, false},
};

} // namespace

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    std::vector<std::unique_ptr<TForm>> forms;
    int top = 40;
    for (const TProbe &probe : probes) {
        auto form = std::make_unique<TForm>();
        form->setWindowTitle(probe.Title);
        form->setGeometry(100, top, 200, 60);
        form->SetSkipTaskbar(probe.SkipTaskbar);
        form->SetStayOnTop(probe.StayOnTop);
        form->SetBorderless(probe.Borderless);
        form->show();
        top += 120;
        forms.push_back(std::move(form));
    }
    application.ShowMainForm = false;
    return application.Run();
}
