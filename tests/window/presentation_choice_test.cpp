#include "host/window/presentation_choice.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace linefigs {

namespace {

TEST(ChoosePresentation, OpenGlOnlyWhereAGraphicsProcessorCanDraw) {
    struct Case {
        const char* renderDriver;
        const char* alwaysSoftwareGl;
        bool deviceUsable;
        Presentation expected;
    };
    const auto gpu = Presentation::GraphicsProcessor;
    const auto cpu = Presentation::Processor;
    const Case cases[] = {
        {"", "", true, gpu},
        {"", "", false, cpu},  // no render node: OpenGL would be llvmpipe
        {"software", "", true, cpu},
        {"Software", "", true, cpu},
        {"opengl", "", false, gpu},  // asked for by name: tried and kept
        {"opengles2", "1", true, gpu},
        {"", "1", true, cpu},
        {"", "true", true, cpu},
        {"", "YES", true, cpu},
        {"", "0", true, gpu},
        {"", "false", true, gpu},
        {"", "no", true, gpu},
        {"", "0", false, cpu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "driver '" << c.renderDriver << "' LIBGL_ALWAYS_SOFTWARE '"
                     << c.alwaysSoftwareGl << "' device " << c.deviceUsable);
        EXPECT_EQ(choosePresentation({c.renderDriver, c.alwaysSoftwareGl, c.deviceUsable}),
                  c.expected);
    }
}

// Only a renderer named by the user is kept when it turns out to run on the
// processor; left to itself the window drops such a renderer for its surface.
TEST(RendererAskedFor, OnlyANamedRendererOtherThanSoftware) {
    struct Case {
        const char* renderDriver;
        bool expected;
    };
    const Case cases[] = {
        {"", false},      {"software", false}, {"SOFTWARE", false},
        {"opengl", true}, {"OpenGLES2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderDriver);
        EXPECT_EQ(rendererAskedFor({c.renderDriver, "", false}), c.expected);
    }
}

class RenderNodeTest : public testing::Test {
  protected:
    void SetUp() override {
        dri_ = std::filesystem::temp_directory_path() /
               ("linefigs-dri-" + std::to_string(getpid()) + "-" + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dri_);
        std::filesystem::create_directories(dri_);
    }
    void TearDown() override { std::filesystem::remove_all(dri_); }
    void touch(const char* name) { std::ofstream(dri_ / name).put('\0'); }

    std::filesystem::path dri_;
};

TEST_F(RenderNodeTest, NoFolderOrNoRenderNodeMeansNone) {
    EXPECT_FALSE(hasUsableRenderNode(dri_ / "missing"));
    EXPECT_FALSE(hasUsableRenderNode(dri_));
    touch("card0");  // a display controller alone draws nothing
    EXPECT_FALSE(hasUsableRenderNode(dri_));
}

TEST_F(RenderNodeTest, ARenderNodeCountsOnlyIfItOpens) {
    // A folder of that name cannot be opened for writing.
    std::filesystem::create_directory(dri_ / "renderD128");
    EXPECT_FALSE(hasUsableRenderNode(dri_));
    touch("renderD129");
    EXPECT_TRUE(hasUsableRenderNode(dri_));
}

}  // namespace

}  // namespace linefigs
