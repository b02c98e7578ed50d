#pragma once

#include "snake/vcl/Form.h"

// The main window: it makes one game board, 40 pixels below the top of its client area.
class TForm1 : public vcl::TForm {
public:
    using TForm::TForm;

    // The creation handler, bound by name from the form description.
    void FormCreate(vcl::TObject* Sender);

protected:
    void Publish(vcl::TPublishedTable& Table) override;
};

// The main window, filled in by the application object when it makes the window.
extern TForm1* Form1;
