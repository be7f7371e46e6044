#pragma once
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/toolbar.h"

// Layout only: a light blue-violet band across the top holding a white toolbar.
class TF_Global_Form5 : public TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QObject* owner);

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TPanel* Panel_Separator_1;
    TBevel* Bevel_Panel;
};
