#pragma once

#include "Object.h"

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

class TForm;

// The application object: the event loop, the windows it created and the main window.
class TApplication : public TObject
{
public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    static TApplication *Instance() { return s_instance; }
    // Before the Qt application exists: under Wayland with an X server at hand the program uses
    // X11, where staying on top and placing windows work; a QT_QPA_PLATFORM of the user's wins.
    static void ChoosePlatform();
    // Before the Qt application exists: whether the platform chosen has a screen to open windows
    // on, a platform named in QT_QPA_PLATFORM other than X11 or else an X display named in
    // DISPLAY whose server can be opened. Without one Qt would abort the process.
    static bool HasDisplay();

    // Creates a form owned by the application from the given arguments. The forms go in the
    // reverse order of their creation, so a form may hold on to one created before it.
    template <class Form, class... Arguments> Form &CreateForm(Arguments &&...arguments)
    {
        auto form = std::make_unique<Form>(std::forward<Arguments>(arguments)...);
        Form &created = *form;
        m_forms.push_back(std::move(form));
        return created;
    }
    // The window whose closing ends the program, shown by Run when ShowMainForm.
    void SetMainForm(TForm &form) { m_mainForm = &form; }
    TForm *MainForm() const { return m_mainForm; }
    bool ShowMainForm = true;

    // Shows the main form in front with the focus if ShowMainForm, and runs the event loop until
    // Terminate.
    int Run();
    void Terminate();
    bool Terminated() const { return m_terminated; }
    void Minimize();
    void Restore();
    bool IsIconic() const;

    // Once the event being handled is done, hands the heap's free pages back to the system.
    // The allocator keeps them otherwise, and a program that runs all day would hold on to the
    // most memory any window it ever freed needed.
    static void ReleaseFreedMemory();

    static std::string ExeName();
    static std::string ExeFolder();

private:
    static TApplication *s_instance;
    QApplication m_qt;
    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm *m_mainForm = nullptr;
    bool m_terminated = false;
};
