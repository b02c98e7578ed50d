/*
 * Runs the start-up steps in one try block, so a std::exception from any of them ends in exit code
 * 1.
 */
#include "snake/app/Startup.h"

#include <exception>

#include "snake/app/Unit1.h"
#include "snake/vcl/Application.h"

using namespace vcl;

int RunGame(const std::function<void()>& beforeRun) {
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        // Calling an empty std::function would throw std::bad_function_call.
        if (beforeRun) {
            beforeRun();
        }
        Application->Run();
    } catch (const std::exception& Error) {
        Application->ShowException(Error);
        return 1;
    }
    return 0;
}
