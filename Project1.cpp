// The program block: the application, the decimal separator, the window, the loop.
#include <clocale>

#include "Unit1.h"
#include "number_text.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    korvessa::platform::Application application(argc, argv);
    korvessa::ReadDecimalSymbol();
    TForm1 form;
    Form1 = &form;
    form.show();
    application.exec();
    Form1 = nullptr;
    return 0;
}
