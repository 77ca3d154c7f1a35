#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

// Director of the butter slice. A tap on the table knife brings up the first knife and the
// right cut line; the cut behaviours on the two knives' blades (Knife_Coll, knife_3_coll)
// read the lines, their highlighted twins and the slices from here. Each line is shown by
// the cut before it, so the cuts can only come in one order.
class Butter_Scene_Main : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);

    engine::StepSequence Knife_Btn();
    engine::StepSequence Ok_Btn();

    engine::ObjectHandle Knife_1;
    engine::ObjectHandle Knife_2;
    engine::ObjectHandle Knife_3;
    engine::ObjectHandle Line_Right;
    engine::ObjectHandle Line_Left;
    engine::ObjectHandle Line_Top;
    engine::ObjectHandle Line_Bottom;
    engine::ObjectHandle Line_Right_W;
    engine::ObjectHandle Line_Left_W;
    engine::ObjectHandle Line_Top_W;
    engine::ObjectHandle Line_Bottom_W;
    engine::ObjectHandle Piece_Right_Full;
    engine::ObjectHandle Piece_Center_Full;
    engine::ObjectHandle Piece_Left_Full;
    engine::ObjectHandle All_Cutting_Piece;
    engine::ObjectHandle loading;
};
