/*
 * Checks that JSON scene text reaches the physics components: fields take the written values, a
 * value of the wrong type is reported, and Center and scale act on the simulated shape. Each test
 * builds its scene with the fixture's Build, which also activates the objects. Only the last test
 * steps the world; the others look at the result of Build alone.
 */
#include "PhysicsFixture.h"
#include "engine/scene/SceneError.h"

using SceneFieldTest = PhysicsTest;

TEST_F(SceneFieldTest, SceneFilesSetEveryPhysicsField) {
    Build(R"([
        {"name": "Hero", "layer": 3, "components": [
            {"type": "Rigidbody", "Mass": 70, "Drag": 0.5, "AngularDrag": 1, "IsKinematic": true, "UseGravity": false,
             "FreezePositionY": true, "FreezeRotationX": true, "FreezeRotationZ": true},
            {"type": "CapsuleCollider", "Radius": 0.4, "Height": 1.8, "Center": [0, 0.9, 0]}]},
        {"name": "Zone", "components": [
            {"type": "BoxCollider", "Size": [2, 1, 3], "IsTrigger": true, "enabled": false},
            {"type": "SphereCollider", "Radius": 2.5, "Center": [0, 1, 0]}]}
    ])");
    const auto& rb = Get<engine::Rigidbody>("Hero");
    EXPECT_EQ(rb.Mass, 70.0f);
    EXPECT_EQ(rb.Drag, 0.5f);
    EXPECT_EQ(rb.AngularDrag, 1.0f);
    EXPECT_TRUE(rb.IsKinematic);
    EXPECT_FALSE(rb.UseGravity);
    // The three Freeze fields end up as bits of one mask, so an exact match also shows that no
    // other axis was frozen.
    EXPECT_EQ(rb.Constraints(),
              engine::Rigidbody::FreezePosY | engine::Rigidbody::FreezeRotX | engine::Rigidbody::FreezeRotZ);
    const auto& capsule = Get<engine::CapsuleCollider>("Hero");
    EXPECT_EQ(capsule.Radius, 0.4f);
    EXPECT_EQ(capsule.Height, 1.8f);
    EXPECT_EQ(capsule.Center, glm::vec3(0, 0.9f, 0));
    const auto& box = Get<engine::BoxCollider>("Zone");
    EXPECT_EQ(box.Size, glm::vec3(2, 1, 3));
    EXPECT_TRUE(box.IsTrigger);
    EXPECT_FALSE(box.Enabled());
    EXPECT_EQ(Get<engine::SphereCollider>("Zone").Radius, 2.5f);
    // Of the three colliders built, the capsule and the sphere remain.
    EXPECT_EQ(physics->ColliderCount(), 2u) << "the disabled box is not simulated";
}

TEST_F(SceneFieldTest, AWrongFieldNamesTheFileObjectAndField) {
    try {
        Build(R"([{"name": "Hero", "components": [{"type": "CapsuleCollider", "Radius": "wide"}]}])");
        // Reached only when Build returns normally, so a silently accepted value cannot pass.
        FAIL() << "accepted a text radius";
    } catch (const engine::SceneError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("physics-test.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Hero"), std::string::npos) << message;
        EXPECT_NE(message.find("Radius"), std::string::npos) << message;
    }
}

TEST_F(SceneFieldTest, CenterAndScaleShapeTheCollider) {
    // A sphere of radius 0.5 on an object scaled by 2, its centre 1 m below the object in
    // local space: 2 m below in the world, with a radius of 1 m.
    Build(R"([
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [20, 1, 20]}]},
        {"name": "Ball", "position": [0, 5, 0], "scale": [2, 2, 2], "components": [
            {"type": "Rigidbody", "FreezeRotationX": true, "FreezeRotationY": true, "FreezeRotationZ": true},
            {"type": "SphereCollider", "Radius": 0.5, "Center": [0, -1, 0]}]}
    ])");
    // The floor is 1 m thick and centred at y = -0.5, so its top is y = 0. The sphere starts
    // centred at 5 - 2 = 3 and has 2 m to fall. Frozen rotation keeps that centre straight below
    // the object, which the expected height relies on.
    Steps(200);
    // Resting on the floor (y = 0): the sphere's centre at 1 m, the object 2 m above that.
    EXPECT_NEAR(Obj("Ball").Position().y, 3.0f, 0.02f);
}
